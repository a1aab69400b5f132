// The guestbook and the bird card in the running game from the album world (four species and two VIP
// guests met): the species tab's cards, known and unknown, the VIP tab, a known card opening the bird
// card, the new-species button lit by first arrivals, and the bird card's steps, preferences and
// subjects, including more than its places hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/player/PlayerManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/effects/OverlayParticleManager.h"
#include "ui/menus/BirdRegionPanel.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/NewSpeciesButton.h"
#include "ui/menus/VIBPanel.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

// Steps the running game by hand, frame by frame, and reads what its menus show from the live
// scene. Each fixture test starts from the saved album world and acts on the guestbook, the bird
// card, a region page or the new-species button by a direct call or a queued tap. Frames must pass
// before a check on something that opens or fades. Tests that need other birds or guests change a
// copy of the master data and set it back before the book opens, since the cards are built from
// it. The scroll arithmetic is tested on its own, without a game.
class GuestbookInTheGame : public AppTests::GameFixture {
protected:
    // The base set-up has to come first, as it prepares what the start needs. A failed start here
    // is fatal, so the test body is skipped instead of running on a half-built game. The extra
    // second lets the scene settle before a test acts.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("AlbumWorld"));
        RunFor(1.0f);
    }
    // Runs whole frames of a sixtieth until their sum reaches the time asked for, so 2/60 gives
    // two frames and zero gives none. The sum is a float, so over longer times rounding may add a
    // frame; checks that depend on exact frames use short times.
    static void RunFor(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 1.0f / 60.0f)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    Guestbook& Book() { return Main<Guestbook>(); }
    VIPInfoPanel& Card() { return Main<VIPInfoPanel>(); }
    DataManager& Data() { return Main<DataManager>(); }
    std::string Text(const char* key, const std::vector<std::string>& values = {}) {
        return Main<LocalisationManager>().GetStringByID(key, values);
    }
    // The live cards of a content, in order.
    static std::vector<VIBPanel*> Cards(Engine::SceneObject& content) {
        std::vector<VIBPanel*> cards;
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            Engine::SceneObject& child = *content.GetChild(i);
            // Passes over children that are no card, such as the species tab's banner, and cards
            // already destroyed but still in the child list, which would otherwise be counted
            // twice after a rebuild.
            if (auto* card = child.GetComponent<VIBPanel>(); card && !child.IsDestroyed())
                cards.push_back(card);
        }
        return cards;
    }
    // The path is looked up below the scroll view, so it must be one of the book's content paths.
    // Both finds must succeed, and the book itself need not be open.
    Engine::SceneObject& Content(const char* path) {
        return *Book().GetSceneObject().FindChild(Guestbook::ScrollViewPath)->FindChild(path);
    }
    static std::string NameOf(const VIBPanel& card) {
        return card.GetSceneObject().FindChild(VIBPanel::NamePath)->GetComponent<Engine::Text>()->GetText();
    }
    static Engine::Colour ColourOf(const VIBPanel& card, const char* path) {
        return card.GetSceneObject().FindChild(path)->GetComponent<Engine::Image>()->GetColour();
    }
    // A guest of `species` (and `vip`) checked in on a free nest: its first arrival.
    void CheckIn(const std::string& species, const std::string& vip = "") {
        FurnitureEntity* nest = nullptr;
        // The loop does not stop at the first match, so the last nest with a free place is taken.
        // Each call asks again, so a nest filled by an earlier guest is no longer chosen.
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture())
            if (piece->IsNest() && piece->AnyAvailableAttachPoint()) nest = piece;
        // A fatal check in a helper ends the helper and not the test that called it; the failure
        // is still recorded.
        ASSERT_NE(nest, nullptr);
        // The record carries just the species and the VIP id. The entity manager makes the bird
        // from it on the nest, and that arrival is what the discovery tests watch.
        auto record = std::make_shared<BirdInstance>();
        record->DataID = species;
        record->VIPID = vip;
        ASSERT_NE(Main<BirdEntityManager>().CreateBirdInWorldFromInstance(record, *nest), nullptr);
    }
    // A species of the album's master data with other steps and preferences.
    BirdData Species(const std::string& id, std::size_t steps, std::vector<std::string> items) {
        // Works on a copy, so the master data keeps its own steps and items. The id must exist
        // there, as the result is dereferenced at once.
        BirdData bird = *Data().GetBirdDataByID(id);
        bird.activities.assign(steps, BirdActivity::Feed);
        // Cleared first, or the species' own items would stand ahead of the ones under test. The
        // nest preference is a separate field and stays as it was.
        bird.happinessItems.clear();
        for (std::string& item : items)
            bird.happinessItems.emplace_back(std::move(item), 1);
        return bird;
    }
    // The card may wait its turn before it opens, so a second and a half passes before the check.
    // It can be called again while a card is showing, and the new bird then takes the old one's
    // place.
    void ShowCard(const BirdData& bird, const VIPData* vip = nullptr) {
        Card().Show(bird, vip);
        RunFor(1.5f);
        ASSERT_TRUE(Card().Showing());
    }
    // The item ids in the shown stubs, in order.
    std::vector<std::string> ShownPreferences() {
        std::vector<std::string> shown;
        for (Engine::SceneObject* stub : Card().PreferredImages()) {
            // Stubs left over when a bird has fewer preferences are inactive, not removed, so they
            // have to be skipped here.
            if (!stub->IsActiveSelf()) continue;
            // The picture's sprite is named after the item id, which is how the order can be read
            // back. A stub without a sprite still adds an entry, so a missing picture shows up as
            // a mismatch and not as a shorter list.
            const auto& sprite =
                stub->FindChild(VIPInfoPanel::ItemImageName)->GetComponent<Engine::Image>()->GetSprite();
            shown.push_back(sprite ? sprite->GetName() : "");
            EXPECT_FALSE(stub->FindChild(VIPInfoPanel::TickImageName)->IsActiveSelf());
        }
        return shown;
    }
};

// The expected values follow 1 - (first / 3) / (cards / 3), both inner divisions in whole numbers,
// where 1 is the top and 0 the bottom. Card 7 of 10 gives 1 - 2/3, and card 5 of 6 gives 1 - 1/2.
// Below three cards the divisor would be zero, so the top is returned outright, as it is for -1,
// when there is no newcomer.
TEST(GuestbookScroll, TheFirstNewcomersRowOfThreeOrTheTop) {
    struct Case {
        int first, cards;
        float position;
    } cases[] = {
        {7, 10, 1.0f - 2.0f / 3.0f},
        {-1, 10, 1.0f},
        {0, 10, 1.0f},
        {9, 10, 0.0f},
        {1, 2, 1.0f}, // one row: no division
        {0, 1, 1.0f},
        {2, 3, 1.0f},
        {5, 6, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Guestbook::ScrollPositionFor(c.first, c.cards), c.position)
            << c.first << " of " << c.cards;
}

TEST_F(GuestbookInTheGame, TheSpeciesTabShowsKnownBirdsByNameAndUnknownOnesByTheirLevel) {
    // No guest has newly arrived here, so the tap has nobody to show and the book falls back to
    // the species tab.
    Main<NewSpeciesButton>().OnTapped();
    RunFor(1.0f);
    ASSERT_TRUE(Book().IsOpen());
    EXPECT_EQ(Book().CurrentTab(), Guestbook::SPECIES_INFO);
    const std::vector<VIBPanel*> cards = Cards(Content(Guestbook::GuestbookContentPath));
    // Each species in the master data gets a card whether met or not. The loop below relies on
    // this to pair card i with bird i.
    ASSERT_EQ(cards.size(), Data().GetAllBirds().size());
    EXPECT_EQ(Content(Guestbook::GuestbookContentPath)
                  .GetChild(0)
                  ->FindChild("Title")
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              Text("GUESTBOOK_REGION_TITLE"))
        << "the banner comes first";
    // The unlock level is a float, so the player's level is converted once to compare like with
    // like.
    const float level = static_cast<float>(World().GetPlayerInstance().Level);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const BirdData& bird = Data().GetAllBirds()[i];
        SCOPED_TRACE(bird.id);
        EXPECT_EQ(cards[i]->ID(), bird.id) << "in stored order";
        const bool known = World().IsBirdDiscovered(bird.id);
        EXPECT_EQ(cards[i]->IsKnown(), known);
        EXPECT_EQ(cards[i]->GetSceneObject().FindChild(VIBPanel::MainImagePath)->IsActiveSelf(), known);
        if (known) {
            EXPECT_EQ(NameOf(*cards[i]), Text(bird.name.c_str()));
            EXPECT_EQ(ColourOf(*cards[i], VIBPanel::BackingPath), cards[i]->_basicColors[2]);
            continue;
        }
        // Below the unlock level the name is an emoji followed by a text with the level filled in,
        // cut to a whole number. From that level on it is the plain unknown text, as the bird
        // could arrive at any time.
        const float unlock = Data().GetBirdAdvertisingUnlockLevel(bird.id);
        const std::string expected = level < unlock
                                         ? GameConstants::CURRENCYID_TO_EMOJIINDEX.at("UNKNOWN") +
                                               Text("UNKNOWNBIRD", {std::to_string(static_cast<int>(unlock))})
                                         : Text("UNKNOWN");
        EXPECT_EQ(NameOf(*cards[i]), expected);
        EXPECT_EQ(ColourOf(*cards[i], VIBPanel::BackingPath), cards[i]->_unknownColors[2]);
        EXPECT_TRUE(cards[i]->GetSceneObject().FindChild(VIBPanel::PatternPath)->IsActiveSelf());
    }
}

// Tests both sides of the boundary: one level below still names the level needed, and the exact
// level already reads as unknown.
TEST_F(GuestbookInTheGame, AnUnknownCardReadsUnknownOnceThePlayerReachesItsLevel) {
    const std::string species = "_B030";
    ASSERT_FALSE(World().IsBirdDiscovered(species));
    const int unlock = static_cast<int>(Data().GetBirdAdvertisingUnlockLevel(species));
    // The album's player must start below the unlock level, so that the first case really is a
    // level at which the bird is locked.
    ASSERT_GT(unlock, World().GetPlayerInstance().Level);
    struct Case {
        int level;
        std::string name;
    } cases[] = {
        {unlock - 1, GameConstants::CURRENCYID_TO_EMOJIINDEX.at("UNKNOWN") +
                         Text("UNKNOWNBIRD", {std::to_string(unlock)})},
        {unlock, Text("UNKNOWN")},
    };
    for (const Case& c : cases) {
        // The level is written straight into the player's data, with no level-up run. The book is
        // therefore closed and reopened for each case, and the name is read from the cards of that
        // opening.
        World().GetPlayerInstance().Level = c.level;
        World().GetPlayerInstance().Experience = 0;
        Book().OpenMenu(Guestbook::SPECIES_INFO);
        RunFor(0.5f);
        for (VIBPanel* card : Cards(Content(Guestbook::GuestbookContentPath)))
            if (card->ID() == species) {
                EXPECT_EQ(NameOf(*card), c.name) << "at level " << c.level;
            }
        Book().CloseAction();
        RunFor(0.5f);
    }
}

TEST_F(GuestbookInTheGame, AKnownCardOpensTheBirdCardAndAnUnknownOneIgnoresTaps) {
    Book().OpenMenu(Guestbook::SPECIES_INFO);
    RunFor(1.0f);
    VIBPanel* known = nullptr;
    VIBPanel* unknown = nullptr;
    // Picks the pointer to assign by the card's state, so each ends up on the last card of its
    // kind. The check after the loop makes sure that the album offers both.
    for (VIBPanel* card : Cards(Content(Guestbook::GuestbookContentPath)))
        (card->IsKnown() ? known : unknown) = card;
    ASSERT_TRUE(known && unknown);

    // The unknown card is tapped first, while no bird card is open. After the known card's tap the
    // bird card would be showing anyway, and the check would prove nothing.
    TapControl(unknown->GetSceneObject());
    RunFor(1.5f);
    EXPECT_FALSE(Card().Showing());
    // The card has no click handler at all, so the tap is not merely turned away by a handler.
    EXPECT_TRUE(unknown->VIBButton()->OnClick.Empty());

    TapControl(known->GetSceneObject());
    RunFor(1.5f);
    ASSERT_TRUE(Card().Showing());
    EXPECT_EQ(Card().BirdData()->id, known->ID());
    // A card opened from the species tab carries no guest, and this is also what selects the basic
    // layout checked below.
    EXPECT_EQ(Card().VIPData(), nullptr);
    EXPECT_TRUE(Card().GetSceneObject().FindChild(VIPInfoPanel::BasicLayoutPath)->IsActiveSelf());
}

TEST_F(GuestbookInTheGame, TheVIPTabLeavesOutTheHostsAndCyclesTheBackings) {
    MasterData master = Data().MasterData;
    std::vector<std::string> expected;
    for (const VIPData& vip : master.VIPData)
        expected.push_back(vip.id);
    // Two hosts among later guests of the same levels.
    VIPData host = master.VIPData.front();
    // Both hosts copy the first guest, level included, and differ in id and personality. If they
    // are left out, it is therefore the personality that does it and not their level.
    host.id = "_V090";
    host.personality = PersonalityType::Mango;
    master.VIPData.push_back(host);
    host.id = "_V091";
    host.personality = PersonalityType::Pepper;
    master.VIPData.push_back(host);
    // Four guests that share level 9 test the order among equals. Their ids join the expected list
    // as they are added, while the hosts' ids never do.
    for (int i = 0; i < 4; ++i) {
        VIPData guest = master.VIPData.front();
        guest.id = "_V08" + std::to_string(i);
        guest.levelUnlocked = 9.0f;
        master.VIPData.push_back(guest);
        expected.push_back(guest.id);
    }
    // Must come before the book opens, or the tab would be built from the album's own guests.
    Data().SetMasterData(master);

    Book().OpenMenu(Guestbook::SPECIES_INFO);
    Book().HandleButtonPressed(Guestbook::VIP_INFO);
    RunFor(1.0f);
    const std::vector<VIBPanel*> cards = Cards(Content(Guestbook::VIBContentPath));
    ASSERT_EQ(cards.size(), expected.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i]->ID());
        EXPECT_EQ(cards[i]->ID(), expected[i]) << "by level, equal levels in stored order";
        if (!cards[i]->IsKnown()) continue;
        // The backing index steps by i plus i modulo 4, wrapped to the number of colours: cards 0
        // to 5 give 0, 2, 4, 6, 4 and 6 before wrapping. Here i counts unknown cards too, so a
        // known card's colour depends on its place in the whole tab.
        const std::size_t backing = (i + i % 4) % cards[i]->_backingColors.size();
        EXPECT_EQ(ColourOf(*cards[i], VIBPanel::BackingPath), cards[i]->_backingColors[backing]);
        EXPECT_EQ(ColourOf(*cards[i], VIBPanel::BorderPath), cards[i]->_vibColors[0]);
    }
    EXPECT_FALSE(Content(Guestbook::GuestbookContentPath).IsActiveSelf()) << "one tab at a time";
}

TEST_F(GuestbookInTheGame, FirstArrivalsLightTheButtonUntilATapOpensTheBookOnThem) {
    // Nine more species ahead of the album's, so that the cards fill more than the view.
    MasterData master = Data().MasterData;
    std::vector<BirdData> birds;
    for (int i = 0; i < 9; ++i) {
        // Copies of the first species under ids of their own, "_B100" to "_B108". Nobody has met
        // them, so they add unknown cards and no newcomers.
        birds.push_back(master.birdData.front());
        birds.back().id = "_B10" + std::to_string(i);
    }
    birds.insert(birds.end(), master.birdData.begin(), master.birdData.end());
    master.birdData = birds;
    Data().SetMasterData(master);
    NewSpeciesButton& button = Main<NewSpeciesButton>();
    std::vector<std::string> announced;
    // Subscribed before the first check-in, so that no discovery is missed. The handler writes to
    // a local, which has to outlive the check-ins below.
    Book().OnSpeciesDiscovered.Subscribe([&](const std::string& id) { announced.push_back(id); });
    EXPECT_FALSE(button.IsMarkShown());
    CheckIn("_B002");
    EXPECT_TRUE(button.IsMarkShown());
    CheckIn("_B012");
    CheckIn("_B001"); // met before: no news
    RunFor(0.5f);
    EXPECT_TRUE(button.IsMarkShown()) << "lit through the second discovery";
    EXPECT_EQ(announced, (std::vector<std::string>{"_B002", "_B012"}));

    TapControl(button.GetSceneObject());
    // Each newcomer's picture fades in under a burst of eight stars, two frames on.
    RunFor(2.0f / 60.0f);
    // Two newcomers with eight stars each make 16, so the birds met earlier burst none. Counting
    // later would fail, as the stars are gone after a second.
    EXPECT_EQ(Main<OverlayParticleManager>().Particles().size(), 16u);
    RunFor(1.0f);
    EXPECT_TRUE(Main<OverlayParticleManager>().Particles().empty()) << "each star lives a second";
    EXPECT_FALSE(button.IsMarkShown());
    ASSERT_TRUE(Book().IsOpen());
    EXPECT_EQ(Book().CurrentTab(), Guestbook::SPECIES_INFO);
    EXPECT_TRUE(Book().NewlyDiscoveredBirds().empty()) << "revealed by the build";
    // Gives the fades time to end, so that the alpha read below is the final one and not a value
    // on the way.
    RunFor(1.5f);
    for (VIBPanel* card : Cards(Content(Guestbook::GuestbookContentPath))) {
        const Engine::Colour picture = ColourOf(*card, VIBPanel::MainImagePath);
        if (card->ID() == "_B002" || card->ID() == "_B012") {
            EXPECT_FLOAT_EQ(picture.a, 1.0f) << card->ID();
        }
    }
    // The first newcomer's row: "_B002" is the eleventh of seventeen cards, in the fourth row of six.
    EXPECT_NEAR(Book().MainScrollView()->GetVerticalNormalizedPosition(), 1.0f - 3.0f / 5.0f, 1e-3f);
}

TEST_F(GuestbookInTheGame, AVIPNewcomerOpensTheVIPTab) {
    // The species is new in this world as well, yet an arrival with a VIP id puts just the guest's
    // id on the list. That id is what sends the button to the VIP tab.
    CheckIn("_B002", "_V003");
    EXPECT_EQ(Book().NewlyDiscoveredBirds(), (std::vector<std::string>{"_V003"}));
    Main<NewSpeciesButton>().OnTapped();
    RunFor(1.0f);
    EXPECT_EQ(Book().CurrentTab(), Guestbook::VIP_INFO);
}

TEST_F(GuestbookInTheGame, ARegionPageNamesItsDiscoveredBirdsAndOpensTheirCards) {
    // The page comes from its factory and is not part of the book, so the test fills it and drives
    // it directly.
    BirdRegionPanel& page = *Main<BirdRegionPanel::Factory>().Create();
    // Three places: the fourth id is not shown.
    page.SetBirdData({"_B001", "_B002", "_B016", "_B003"});
    RunFor(0.5f);
    // The list is cut to the page's places in the order given, so the rest of the page never deals
    // with the fourth bird.
    EXPECT_EQ(page.BirdIDs(), (std::vector<std::string>{"_B001", "_B002", "_B016"}));
    Engine::SceneObject& self = page.GetSceneObject();
    auto text = [&](const char* path) {
        return self.FindChild(path)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(text("TextPanel/NamePanel/Name0"), Text(Data().GetBirdDataByID("_B001")->name.c_str()));
    EXPECT_EQ(text("TextPanel/ScientificNamePanel/ScientificName0"),
              Text(Data().GetBirdDataByID("_B001")->SciName.c_str()));
    // "_B002" has not been met in the album world. It keeps its place under a placeholder name,
    // with its icon switched off, so the birds after it do not move up.
    EXPECT_EQ(text("TextPanel/NamePanel/Name1"), Text("UNDISCOVERED"));
    EXPECT_EQ(text("TextPanel/ScientificNamePanel/ScientificName1"), "");
    EXPECT_FALSE(self.FindChild("ImagePanel/Bird1/Icon")->GetComponent<Engine::Image>()->IsEnabled());
    EXPECT_TRUE(self.FindChild("ImagePanel/Bird2/Icon")->GetComponent<Engine::Image>()->IsEnabled());
    // The lookup goes by id and returns the icon's transform. An id that was cut off gives null,
    // so a caller has to check the result.
    EXPECT_EQ(page.GetSpeciesButtonTransform("_B016"),
              &self.FindChild("ImagePanel/Bird2/Icon")->GetTransform());
    EXPECT_EQ(page.GetSpeciesButtonTransform("_B003"), nullptr);

    // Raised on the button directly, without the input queue, so this tests the page's handler and
    // not whether the place can be hit.
    self.FindChild("ImagePanel/Bird1")->GetComponent<Engine::Button>()->OnClick.Raise();
    RunFor(1.5f);
    EXPECT_FALSE(Card().Showing()) << "an undiscovered bird has no card";
    self.FindChild("ImagePanel/Bird2")->GetComponent<Engine::Button>()->OnClick.Raise();
    RunFor(1.5f);
    ASSERT_TRUE(Card().Showing());
    EXPECT_EQ(Card().BirdData()->id, "_B016");

    // A reveal on the page bursts five stars for its one bird, not the book's eight. They are
    // counted after three frames, while they are still alive.
    page.RevealNewlyDiscoveredBirds({"_B016"});
    RunFor(3.0f / 60.0f);
    EXPECT_EQ(Main<OverlayParticleManager>().Particles().size(), 5u);
    self.SetActive(false);
    EXPECT_TRUE(self.FindChild("ImagePanel/Bird2")->GetComponent<Engine::Button>()->OnClick.Empty())
        << "the page's taps go with it";
}

TEST_F(GuestbookInTheGame, TheBirdCardShowsPreferencesNestFirstThenIngredientsThenFurniture) {
    // Preferred nest N, then items A (ingredient), B (furniture), C (ingredient): N, A, C, B.
    const BirdData& demo = *Data().GetBirdDataByID("_B001");
    // The items are mixed on purpose: the expected order groups "_C" ids before "_F" ids and keeps
    // the given order inside each group. "x" has neither prefix and is dropped without leaving a
    // gap.
    BirdData bird = Species("_B001", 3, {"_C001", "_F010", "_C002", "x"});
    ShowCard(bird);
    EXPECT_EQ(ShownPreferences(),
              (std::vector<std::string>{demo.furniturePreference, "_C001", "_C002", "_F010"}));

    // More ids than stubs: the stubs that exist, in order.
    std::vector<std::string> many;
    for (int i = 1; i <= 12; ++i)
        many.push_back((i % 2 ? "_C00" : "_F00") + std::to_string(i % 10));
    // Twelve items and the nest make thirteen preferences. The count below shows that each stub is
    // used and that the surplus is left out.
    ShowCard(Species("_B001", 3, many));
    const std::vector<std::string> shown = ShownPreferences();
    EXPECT_EQ(shown.size(), Card().PreferredImages().size());
}

TEST_F(GuestbookInTheGame, TheBirdCardShowsTheStepsThatFitInTheMenusIconColour) {
    // Three steps leave places free, five fill them exactly and six are one too many. The card has
    // five places in each case, so the colour is checked for the smaller of the two numbers.
    for (std::size_t steps : {3u, 5u, 6u}) {
        SCOPED_TRACE(steps);
        ShowCard(Species("_B001", steps, std::vector<std::string>(steps, "_C001")));
        ASSERT_EQ(Card().Needs().size(), 5u);
        for (std::size_t i = 0; i < std::min<std::size_t>(steps, 5); ++i)
            EXPECT_EQ(Card().Needs()[i]->GetColour(), GameConstants::RADIAL_MENU_ICON_COLOR.ToColour()) << i;
        // Hidden between cases, so that each number of steps starts from a closed card.
        Card().Hide();
        RunFor(1.5f);
    }
}

TEST_F(GuestbookInTheGame, AVIPCardShowsItsSpeciesAndPersonalityAndReportsWhatItShows) {
    std::vector<std::string> shown;
    Card().OnShown().Subscribe([&](const BirdData& bird) { shown.push_back(bird.id); });
    const VIPData& vip = *Data().GetVIPItemDataByID("_V002");
    const BirdData& species = *Data().GetBirdDataByID(vip.birdID);
    // A guest's id is enough: the card finds the guest and then the species through its bird id.
    // The data is set within this call, while the report to subscribers comes when the card is
    // shown.
    ASSERT_TRUE(Card().ShowSubject("_V002"));
    EXPECT_EQ(Card().BirdData()->id, species.id) << "set before the card waits its turn";
    RunFor(1.5f);
    ASSERT_TRUE(Card().Showing());
    EXPECT_EQ(shown, std::vector<std::string>{species.id});
    Engine::SceneObject& layout = *Card().GetSceneObject().FindChild(VIPInfoPanel::VIPLayoutPath);
    EXPECT_TRUE(layout.IsActiveSelf());
    EXPECT_FALSE(Card().GetSceneObject().FindChild(VIPInfoPanel::BasicLayoutPath)->IsActiveSelf());
    Engine::SceneObject& backing = *layout.FindChild(VIPInfoPanel::BackingPath);
    auto text = [&](const char* path) {
        return backing.FindChild(path)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Heading/HeadingText"), Text(vip.name.c_str()));
    EXPECT_EQ(text("Contents/Banner/CommonName"), Text(species.name.c_str()));
    EXPECT_EQ(text("PersonalityBanner/PersonalityText"), Text(VIPInfoPanel::PersonalityKey(vip.personality)));
    EXPECT_EQ(Card().SubjectID(), "_V002");
    EXPECT_EQ(VIPInfoPanel::PersonalityKey(PersonalityType::Mango), std::string());
}

TEST_F(GuestbookInTheGame, ASubjectNamingNoBirdShowsNothingAndWarnsOnce) {
    for (const char* subject : {"_B999", "_V999", ""}) {
        SCOPED_TRACE(subject);
        // Counted anew for each subject, because the log keeps the warnings of the earlier ones.
        // The comparison after the frames also catches a warning repeated on each frame.
        const std::size_t warnings = log.Messages(Engine::LogLevel::Warning).size();
        EXPECT_FALSE(Card().ShowSubject(subject));
        RunFor(1.5f);
        EXPECT_FALSE(Card().Showing());
        const auto after = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(after.size(), warnings + 1);
        // The id is looked for together with its quotes, so that a longer id containing it would
        // not match.
        EXPECT_NE(after.back().find(std::string("\"") + subject + "\""), std::string::npos) << after.back();
    }
}

} // namespace
