// Checks that the sound table has an entry for every sound event the game names: the code's location
// literals, the audio sources of the templates and scenes, the calls of the master data's species and
// the birds' effects; and that the packed sound bundles hold every file the table names.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "engine/device/PackedSoundFiles.h"
#include "engine/device/SoundTable.h"
#include "engine/io/Files.h"
#include "engine/io/JsonTreeWriter.h"
#include "support/CodeLiterals.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Engine::SoundTable;
using Quillmere::AudioBirdClips;
using Quillmere::AudioManager;

const std::filesystem::path kSource = ROOSTEL_SOURCE_DIR;
const std::filesystem::path kPacked =
    std::filesystem::path(ROOSTEL_BINARY_DIR) / "content" / "AssetBundles" / "Android";

using NamedPaths = std::map<std::string, std::string>; // event path -> the first place that names it

// Every location literal of the game's sources below `root`, with its file and line. "UI/" also starts
// template names: a literal that names a template of `root`/assets/templates is none. The two bird
// prefixes that the audio manager completes are covered by BirdSounds.
NamedPaths CodeLiterals(const std::filesystem::path& root) {
    static const std::regex kLiteral(R"re("((SFX|UI|STING|AMB|Music|BirdSFX|BirdCalls)/[^"]*)")re");
    const std::set<std::string> completed = {"BirdCalls/", "BirdSFX/BirdSFX_"};
    NamedPaths named;
    TestSupport::ForEachCodeLiteral(
        root, {"core", "world", "economy", "ui", "interaction", "tutorial", "app"}, kLiteral,
        [&](const std::smatch& match, const std::string& place) {
            const std::string path = match[1].str();
            if (completed.contains(path)) return;
            if (std::filesystem::exists(root / "assets" / "templates" / (path + ".json"))) return;
            named.try_emplace(path, place);
        });
    return named;
}

// The clips of the AudioSource components of a template or scene.
void AudioSourceClips(const Engine::Json::Value& object, const std::string& where, NamedPaths& named) {
    if (!object.is_object()) return;
    if (object.contains("components") && object["components"].is_array()) {
        for (const auto& component : object["components"]) {
            if (!component.is_object() || component.value("type", "") != "AudioSource") continue;
            const auto& properties = component.value("properties", Engine::Json::Value::object());
            const std::string clip = properties.is_object() ? properties.value("Clip", "") : "";
            if (!clip.empty())
                named.try_emplace(clip, where + " " + object.value("name", "") + " (AudioSource)");
        }
    }
    for (const char* list : {"children", "objects"}) {
        if (object.contains(list) && object[list].is_array()) {
            for (const auto& child : object[list])
                AudioSourceClips(child, where, named);
        }
    }
}

NamedPaths ContentClips(const std::filesystem::path& assets) {
    NamedPaths named;
    for (const char* folder : {"templates", "scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            const auto tree = Engine::Json::Value::parse(Engine::Files::ReadText(entry.path()).value_or(""),
                                                         nullptr, false);
            AudioSourceClips(tree, entry.path().lexically_relative(assets).generic_string(), named);
        }
    }
    return named;
}

// Every species' call and every kind of bird effect.
NamedPaths BirdSounds(const Quillmere::DataManager& data) {
    NamedPaths named;
    for (const auto& bird : data.GetAllBirds())
        named.try_emplace(AudioManager::BirdSoundLocation(&bird, AudioBirdClips::Calls),
                          "the call of " + bird.id);
    for (AudioBirdClips clip : {AudioBirdClips::Feathers, AudioBirdClips::FeathersQuiet,
                                AudioBirdClips::WingFlap, AudioBirdClips::WingFlapQuiet, AudioBirdClips::Eat})
        named.try_emplace(AudioManager::BirdSoundLocation(nullptr, clip), "the bird effects");
    return named;
}

std::string MissingFromTable(const NamedPaths& named, const SoundTable& table) {
    std::string missing;
    for (const auto& [path, where] : named) {
        if (!table.Find(path))
            missing +=
                "the sound \"" + path + "\", named by " + where + ", has no entry in the sound table\n";
    }
    return missing;
}

TEST(SoundLint, EveryNamedSoundHasAnEntryInTheTableAndItsFileIsPacked) {
    TestSupport::LogCapture log;
    std::string error;
    auto table = SoundTable::Load(kSource / "assets/resources/Data/SoundTable.json", error);
    ASSERT_TRUE(table) << error;
    Quillmere::DataManager data;
    auto master = Engine::Files::ReadText(kSource / "assets/resources/Data/MasterData.json");
    ASSERT_TRUE(master && data.LoadMasterDataFromText(*master));

    const NamedPaths code = CodeLiterals(kSource);
    EXPECT_TRUE(code.contains("UI/Button_Press") && code.contains("Music/Background Music 1"))
        << "the scan of the sources finds the sounds the code plays";
    EXPECT_EQ(MissingFromTable(code, *table), "");
    EXPECT_EQ(MissingFromTable(ContentClips(kSource / "assets"), *table), "");
    EXPECT_EQ(MissingFromTable(BirdSounds(data), *table), "");

    Engine::PackedSoundFiles packed(kPacked);
    std::string unpacked;
    for (const SoundTable::Entry& entry : table->Entries()) {
        if (!packed.Read(entry.file))
            unpacked += "the file " + entry.file + " of the sound " + entry.path + " is not in the content\n";
    }
    EXPECT_EQ(unpacked, "");
}

// The lint itself, on a small source tree: a location literal, an audio source and a bird call without
// an entry are each reported with where they are named; a template's name is no sound.
TEST(SoundLint, ReportsEachNamedSoundTheTableLacks) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(dir.Path() / "world/Thing.cpp", R"(
        Play("SFX/Known");  Load("UI/Panel");  Play("BirdSFX/BirdSFX_Peck");
        Play("SFX/Unknown", "BirdCalls/" + id);
    )"));
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(dir.Path() / "assets/templates/UI/Panel.json",
                                               R"({"name": "Panel", "children": [{"name": "Wing",
        "components": [{"type": "AudioSource", "properties": {"Clip": "BirdSFX/BirdSFX_Flap"}},
                       {"type": "AudioSource", "properties": {"Clip": ""}}]}]})"));
    ASSERT_TRUE(
        Engine::Files::WriteTextAtomic(dir.Path() / "assets/scenes/Scene.json", R"({"objects": []})"));
    std::string error;
    auto table =
        SoundTable::Parse(R"({"Sounds": [{"path": "SFX/Known", "file": "effects/K.wav", "group": "SFX"},
        {"path": "BirdSFX/BirdSFX_Eat", "file": "birdsounds/E.wav", "group": "Birds"}]})",
                          error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(
        MissingFromTable(CodeLiterals(dir.Path()), *table),
        "the sound \"BirdSFX/BirdSFX_Peck\", named by world/Thing.cpp:2, has no entry in the sound table\n"
        "the sound \"SFX/Unknown\", named by world/Thing.cpp:3, has no entry in the sound table\n");
    EXPECT_EQ(
        MissingFromTable(ContentClips(dir.Path() / "assets"), *table),
        "the sound \"BirdSFX/BirdSFX_Flap\", named by templates/UI/Panel.json Wing (AudioSource), has no "
        "entry in the sound table\n");

    TestSupport::LogCapture log;
    Quillmere::DataManager data;
    ASSERT_TRUE(data.LoadMasterDataFromText(R"({"birdData": [{"id": "_B007", "AudioFilename": "Wren"}]})"));
    const std::string birds = MissingFromTable(BirdSounds(data), *table);
    EXPECT_NE(birds.find("the sound \"BirdCalls/Wren\", named by the call of _B007, has no entry"),
              std::string::npos)
        << birds;
    EXPECT_NE(birds.find("\"BirdSFX/BirdSFX_WingFlap\", named by the bird effects"), std::string::npos)
        << birds;
    EXPECT_EQ(birds.find("BirdSFX_Eat"), std::string::npos) << birds;
}

} // namespace
