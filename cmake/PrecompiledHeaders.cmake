# Under clang, each library's files read the standard headers they share and the JSON library from
# one precompiled header, built per target with that target's flags: reading them was a third of a
# game file's compile time and up to half of a test file's (with GoogleTest). GCC gained nothing
# from one here (its precompiled header is slower to load than these are to read), so its builds
# do without. A file that needs other flags than its target's sets SKIP_PRECOMPILE_HEADERS.
set(VK_SHARED_HEADERS <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <unordered_map> <vector> <nlohmann/json.hpp>)

# vk_precompile_headers(target [header...]): the shared headers and the given ones.
function(vk_precompile_headers target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_precompile_headers(${target} PRIVATE ${VK_SHARED_HEADERS} ${ARGN})
  endif()
endfunction()
