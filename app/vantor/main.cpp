#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

int main() {
    vk::Runtime runtime;
    for (int i = 0; i < 10; ++i) runtime.Tick(0.02f);
    vk::Log::Info("ok");
    return 0;
}
