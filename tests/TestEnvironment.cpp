// Every test runs as a headless run: null audio and drawing back ends unless a test asks otherwise.
#include <gtest/gtest.h>

#include "platform/core/Application.h"

namespace {
class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { vk::Application::SetHeadless(true); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
}  // namespace
