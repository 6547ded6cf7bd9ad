#pragma once
// Where this build finds its files. The values live in a source file generated in the build
// directory, so compiler command lines are the same in every checkout and the compiler cache can
// share its results between them.
namespace vk::build_paths {
const char* SourceAssets();     // assets/ in the source tree
const char* GeneratedAssets();  // assets made at build time (rendered sounds)
const char* TestData();         // tests/data in the source tree
const char* VantorExe();        // the game executable of this build
}  // namespace vk::build_paths

#define VK_SOURCE_ASSETS_DIR (::vk::build_paths::SourceAssets())
#define VK_GENERATED_ASSETS_DIR (::vk::build_paths::GeneratedAssets())
#define VK_TEST_DATA_DIR (::vk::build_paths::TestData())
#define VK_VANTOR_EXE (::vk::build_paths::VantorExe())
