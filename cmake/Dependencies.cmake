# Every dependency comes from Debian's packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(VK_PKG REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf SDL2_mixer nettle hogweed imgui)

# Dear ImGui's SDL2 and SDL-renderer back ends ship as sources in Debian's libimgui-dev.
set(VK_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
add_library(vk_imgui_backends STATIC
  ${VK_IMGUI_BACKENDS}/imgui_impl_sdl.cpp
  ${VK_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp)
target_include_directories(vk_imgui_backends PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(vk_imgui_backends PUBLIC PkgConfig::VK_PKG SDL2::SDL2)
target_compile_options(vk_imgui_backends PRIVATE -w)

add_library(vk_deps INTERFACE)
target_link_libraries(vk_deps INTERFACE box2d::box2d nlohmann_json::nlohmann_json SDL2::SDL2
  PkgConfig::VK_PKG CURL::libcurl Threads::Threads vk_imgui_backends)
add_library(vk::deps ALIAS vk_deps)
