/*
 * Runs the packer program as a separate process and checks its result from both ends. Source
 * folders are written into the fixture's temporary folder and packed into the folder that the
 * fixture set as the streaming-assets path, so the manager finds the bundles without any HTTP
 * reply. A source with an unsupported file must instead give a non-zero status, a message and no
 * manifest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shared/bundles/BundleFixture.h"

using Engine::LogLevel;

namespace {

class PackContent : public TestSupport::BundleFixture {
protected:
    int RunPacker(const std::filesystem::path& source, const std::filesystem::path& output) {
        // Each path is quoted so that spaces survive the shell. Both output streams go to
        // packer.log, which the tests read to explain or check a failure.
        const std::string command = std::string("\"") + ROOSTEL_PACK_CONTENT + "\" \"" + source.string() +
                                    "\" \"" + output.string() + "\" > \"" +
                                    (dir.Path() / "packer.log").string() + "\" 2>&1";
        return std::system(command.c_str());
    }
};

} // namespace

TEST_F(PackContent, BuildsBundlesThatTheManagerLoadsFromStreamingAssets) {
    const auto source = dir.Path() / "bundles";
    Engine::Files::WriteTextAtomic(source / "TextData" / "Localisation.json",
                                   R"({"Items":[{"ID":"HELLO"}]})");
    Engine::Files::WriteTextAtomic(source / "TextData" / "Bird.mat.json", R"({"shader":"Unlit"})");
    Engine::Files::WriteTextAtomic(source / "FruitSprites" / "Fruit.spriteatlas" / "Apple.png", Png(5, 4));
    ASSERT_EQ(RunPacker(source, dir.Path() / "streaming"), 0)
        << *Engine::Files::ReadText(dir.Path() / "packer.log");

    bool success = false;
    host.StartRoutine(manager->RegisterBundleManifestFromStreamingAssets(
        true, [&](bool ok) { success = ok; }, false));
    // The flag copies the result, so a failed registration looks like an unfinished one: the wait
    // uses up its 30 frames and the next line stops the test.
    RunUntil([&] { return success; });
    ASSERT_TRUE(success);
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    EXPECT_EQ(manager->ManifestURL(), "StreamingAssets");
    EXPECT_TRUE(manager->IsBundleRegistered("fruitsprites"));
    EXPECT_TRUE(manager->IsBundleLoaded("textdata"));
    EXPECT_TRUE(http.requests.empty()) << "streaming-assets bundles are read from their files";

    std::string text;
    manager->GetAssetFromBundleAsync<Engine::TextAsset>(
        "TextData", "Localisation",
        [&](std::shared_ptr<const Engine::TextAsset> asset) { text = asset->GetText(); });
    // No frame runs after the request, so the callback must have been called before the request
    // returned.
    EXPECT_EQ(text, R"({"Items":[{"ID":"HELLO"}]})");
    EXPECT_TRUE(manager->GetAssetFromBundle<Engine::Material>("textdata", "Bird"));
    auto apple = manager->GetSpriteFromAtlas("fruitsprites", "Fruit", "Apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->GetRect(), Engine::Rect(0, 0, 5, 4));
}

TEST_F(PackContent, RefusesSourcesItCannotPack) {
    const auto source = dir.Path() / "bundles";
    Engine::Files::WriteTextAtomic(source / "music" / "notes.docx", "?");
    EXPECT_NE(RunPacker(source, dir.Path() / "out"), 0);
    EXPECT_NE(Engine::Files::ReadText(dir.Path() / "packer.log")->find("unsupported file type"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "Android")) << "no manifest for a failed pack";
}
