// The sound table as the content writes it, the tables it refuses with the entry named, and the sound
// files read back from packed bundles.

#include <gtest/gtest.h>

#include <string>

#include "engine/bundle/BundlePacker.h"
#include "engine/device/PackedSoundFiles.h"
#include "engine/device/SoundTable.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

using Engine::SoundTable;

TEST(SoundTable, ReadsEachEventWithItsFileLoopAndGroup) {
    std::string error;
    auto table = SoundTable::Parse(R"({"Sounds": [
        {"path": "Music/Background Music 1", "file": "music/Theme.ogg", "loop": true, "group": "Music"},
        {"path": "UI/Button_Press", "file": "Effects/UI_Button_Press.wav", "group": "SFX"},
        {"path": "BirdCalls/_B001", "file": "birdsounds/Call-1.wav", "loop": false, "group": "Birds"}]})",
                                   error);
    // Stops here on failure, because the lines below dereference the table; the parser's reason is
    // printed.
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->Entries().size(), 3u);
    const SoundTable::Entry* music = table->Find("Music/Background Music 1");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->file, "music/Theme.ogg");
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->group, SoundTable::Group::Music);
    const SoundTable::Entry* press = table->Find("UI/Button_Press");
    ASSERT_NE(press, nullptr);
    EXPECT_FALSE(press->loop) << "a one-shot unless it says it loops";
    // The bundle is the folder in lower case, while the asset keeps its case and loses its
    // extension: "Effects/UI_Button_Press.wav" splits into "effects" and "UI_Button_Press".
    EXPECT_EQ(SoundTable::BundleOf(press->file), "effects");
    EXPECT_EQ(SoundTable::AssetOf(press->file), "UI_Button_Press");
    EXPECT_EQ(table->Find("BirdCalls/_B001")->group, SoundTable::Group::Birds);
    // A path that is not in the table gives null, and the lookup matches the path as written
    // without stripping anything from it.
    EXPECT_EQ(table->Find("UI/Close_Menu"), nullptr);
    EXPECT_EQ(table->Find("event:/UI/Button_Press"), nullptr) << "paths are locations, without the prefix";
}

TEST(SoundTable, RefusesAMalformedTableNamingTheEntry) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, so rewording one in the parser breaks its row. Entries are
    // counted from 0, and the path joins the message once it is known. The file rows fail for
    // different reasons: no folder, a parent step, an unsupported extension, a leading dot. In the
    // last row the files differ and the path repeats, so the path alone must be unique, and the
    // second entry, number 1, is blamed.
    const Case cases[] = {
        {"[", "the sound table is not an object with a \"Sounds\" list"},
        {R"({"Sounds": {}})", "the sound table is not an object with a \"Sounds\" list"},
        {R"({"Sounds": [{"file": "effects/A.wav", "group": "SFX"}]})", "sound 0 has no path"},
        {R"({"Sounds": [{"path": "SFX/A", "file": "A.wav", "group": "SFX"}]})",
         "sound 0 (SFX/A) names no .wav or .ogg file in a bundle folder: \"A.wav\""},
        {R"({"Sounds": [{"path": "SFX/A", "file": "../effects/A.wav", "group": "SFX"}]})",
         "sound 0 (SFX/A) names no .wav or .ogg file in a bundle folder: \"../effects/A.wav\""},
        {R"({"Sounds": [{"path": "SFX/A", "file": "effects/A.mp3", "group": "SFX"}]})",
         "sound 0 (SFX/A) names no .wav or .ogg file in a bundle folder: \"effects/A.mp3\""},
        {R"({"Sounds": [{"path": "SFX/A", "file": "effects/.A.wav", "group": "SFX"}]})",
         "sound 0 (SFX/A) names no .wav or .ogg file in a bundle folder: \"effects/.A.wav\""},
        {R"({"Sounds": [{"path": "SFX/A", "file": "effects/A.wav", "loop": 1, "group": "SFX"}]})",
         "sound 0 (SFX/A) has a \"loop\" that is not true or false"},
        {R"({"Sounds": [{"path": "SFX/A", "file": "effects/A.wav", "group": "Voices"}]})",
         "sound 0 (SFX/A) has no group of Music, SFX, Birds and Ambience"},
        {R"({"Sounds": [{"path": "SFX/A", "file": "effects/A.wav", "group": "SFX"},
                        {"path": "SFX/A", "file": "effects/B.wav", "group": "SFX"}]})",
         "sound 1 repeats the path SFX/A"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by the previous row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(SoundTable::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SoundTable, ALoadNamesTheFileItCannotUse) {
    TestSupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(SoundTable::Load(dir.Path() / "SoundTable.json", error));
    // A file that cannot be read is reported with its full path, while a parse error below is
    // prefixed with the file name alone.
    EXPECT_EQ(error, "cannot read " + (dir.Path() / "SoundTable.json").string());
    // The same path now holds valid JSON without a list, so Load gets past reading and fails in
    // parsing.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(dir.Path() / "SoundTable.json", "{}"));
    EXPECT_FALSE(SoundTable::Load(dir.Path() / "SoundTable.json", error));
    EXPECT_EQ(error, "SoundTable.json: the sound table is not an object with a \"Sounds\" list");
}

TEST(PackedSoundFiles, ReadsAClipOfAPackedBundleAndNothingElse) {
    TestSupport::TempDir dir;
    // These bytes are no playable sound, which is enough here: Read hands back the stored bytes
    // without decoding them.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(dir.Path() / "src/effects/Beep.wav", "RIFF beep"));
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(dir.Path() / "src/effects/Note.txt", "not a sound"));
    // The folder below `src` becomes the bundle's name, so the clip is later asked for as
    // "effects/Beep.wav".
    ASSERT_TRUE(Engine::BundlePacker::PackAll(dir.Path() / "src", dir.Path() / "packed"));
    Engine::PackedSoundFiles files(dir.Path() / "packed");
    EXPECT_EQ(files.Read("effects/Beep.wav"), "RIFF beep");
    // The request's folder is lowered to "effects" and its extension plays no part in the search,
    // so asking for .ogg finds the clip packed from a .wav file.
    EXPECT_EQ(files.Read("Effects/Beep.ogg"), "RIFF beep") << "the bundle's name and the clip's name";
    // The name Note does exist in the bundle, so the refusal rests on the kind of asset and not on
    // a failed lookup or on the requested extension.
    EXPECT_EQ(files.Read("effects/Note.wav"), std::nullopt) << "a text asset is no sound";
    EXPECT_EQ(files.Read("effects/Boop.wav"), std::nullopt);
    // A bundle that was never packed gives the same empty answer as a missing clip.
    EXPECT_EQ(files.Read("music/Beep.wav"), std::nullopt);
}
