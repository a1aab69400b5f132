#pragma once
// Device language for tests: the answer is a public field.

#include "engine/device/IDeviceLanguage.h"

namespace Engine {

class ScriptedDeviceLanguage : public IDeviceLanguage {
public:
    SystemLanguage language = SystemLanguage::English;
    SystemLanguage GetSystemLanguage() const override { return language; }
};

} // namespace Engine
