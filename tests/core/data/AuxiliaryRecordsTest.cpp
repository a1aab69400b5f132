/*
 * Checks small helpers and records around the master data: the bird names, the colour palette, the
 * stored item counts, values derived from definitions and the save paths. Each test builds what it
 * needs and stands alone. The last one changes the persistent data path, which is shared by the
 * whole process, and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "core/data/AuxiliaryData.h"
#include "core/data/BirdData.h"
#include "core/data/BirdNameDataProvider.h"
#include "core/data/ColourPalette.h"
#include "core/data/GameConstants.h"
#include "core/data/StoredItemInstanceProvider.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

using namespace Quillmere;

TEST(BirdNameDataProvider, HoldsNinetySevenDistinctNames) {
    const auto& names = BirdNameDataProvider::BirdNames();
    EXPECT_EQ(names.size(), 97u);
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_NE(std::find(names.begin(), names.end(), BirdNameDataProvider::GetRandomName()), names.end());
}

TEST(ColourPalette, ParsesHtmlColoursAndRefusesOthers) {
    ColourPalette palette;
    palette.Add(std::span<const char* const>(GameConstants::COLOUR_PALETTE));
    ASSERT_EQ(palette.Count(), 18u);
    EXPECT_EQ(palette[0], *Engine::Colour::TryParseHtmlString("#D97E50"));
    palette.SetAlpha(0.5f);
    for (const auto& colour : palette)
        EXPECT_FLOAT_EQ(colour.a, 0.5f);
    // The colour to remove is passed as an element of the palette itself, and one entry goes, from
    // 18 to 17.
    EXPECT_TRUE(palette.Remove(palette[3]));
    EXPECT_EQ(palette.Count(), 17u);

    const char* const texts[] = {"#FFFFFF", "#GG0000", "#000000"};
    // Adding is not all or nothing: "#FFFFFF" stays in, "#GG0000" throws and "#000000" is not
    // reached, which leaves one colour.
    ColourPalette partial;
    try {
        partial.Add(std::span<const char* const>(texts));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "#GG0000 is not a valid colour.");
    }
    EXPECT_EQ(partial.Count(), 1u); // stops at the first bad text
}

TEST(StoredItemInstanceProvider, CountsUpAndDownAndRemovesAtZero) {
    StoredItemInstanceProvider stored;
    stored.IncrementForID("_C001");
    stored.IncrementForID("_C001");
    stored.IncrementForID("_C002");
    EXPECT_EQ(stored.GetByItemID("_C001")->Quantity, 2);
    // The count falls from 1 to 0, and that takes the record out.
    stored.DecrementForID("_C002");
    EXPECT_EQ(stored.GetByItemID("_C002"), nullptr);
    // Lowering an unknown id does nothing, and setting one adds no record, so "_C001" is the
    // single entry left at the end.
    stored.DecrementForID("_C404");
    stored.SetForID("_C001", 0);
    ASSERT_NE(stored.GetByItemID("_C001"), nullptr); // set to 0 keeps the record
    stored.SetForID("_C404", 3);
    EXPECT_EQ(stored.Items.size(), 1u);
}

TEST(DefinitionRecords, DerivedValues) {
    BirdData bird;
    bird.id = "_B001";
    bird.happinessItems = {{"-", 0}, {"_C001", 1}, {"-", 0}};
    EXPECT_FLOAT_EQ(bird.HappinessPerItem(), 0.5f);
    EXPECT_EQ(bird.ToString(), "BirdData(_B001)");
    ManifestItemData entry;
    entry.file = "MasterData";
    entry.type = "json";
    EXPECT_EQ(entry.FullPath(), "MasterData.json");
}

TEST(GameConstants, ModelCapturePathCreatesItsFolder) {
    TestSupport::TempDir dir;
    // The old path is kept for the last line. The checks between are EXPECTs, which carry on after
    // a failure, so the path is restored even then; an ASSERT would return too early.
    const auto previous = Engine::AppFolders::PersistentDataPath();
    Engine::AppFolders::SetPersistentDataPath(dir.Path());
    const auto path = GameConstants::GetModelCaptureSavePath("bird.png");
    EXPECT_EQ(path, dir.Path() / "imageCaptures" / "bird.png");
    // Asking for the path is enough to create the folder; no picture has been written.
    EXPECT_TRUE(Engine::Files::Exists(dir.Path() / "imageCaptures"));
    EXPECT_EQ(GameConstants::GetSavePath(), dir.Path() / "WorldInstance.json");
    Engine::AppFolders::SetPersistentDataPath(previous);
}
