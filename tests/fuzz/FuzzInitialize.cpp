// Set-up shared by the fuzz targets: bad inputs are logged by the code under test, and millions of
// them would bury a finding.

#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}
