#pragma once
// A frame fixture with its own template and scene folders in a TempDir, a component registry and a
// template loader over them. Tests write small JSON files and build from them.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace TestSupport {

class TemplateFixture : public FrameFixture {
protected:
    void WriteTemplate(std::string_view name, std::string_view json) {
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(
            folder.Path() / "templates" / (std::string(name) + ".json"), json));
    }
    void WriteScene(std::string_view name, std::string_view json) {
        ASSERT_TRUE(
            Engine::Files::WriteTextAtomic(folder.Path() / "scenes" / (std::string(name) + ".json"), json));
    }
    const std::filesystem::path& Folder() const { return folder.Path(); }

    LogCapture log; // first, so that it hears everything below
    TempDir folder;
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, folder.Path() / "templates", folder.Path() / "scenes"};
};

} // namespace TestSupport
