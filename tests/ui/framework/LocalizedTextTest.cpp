// The labels that show localised texts: when a keyed label is filled (at start, when its key is set,
// after every reload of the texts), which labels keep their editor text, what an unknown id shows, and
// the label that takes its role's font.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/content/FontManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/MemoryTextSources.h"
#include "ui/framework/FontTextSwitcher.h"
#include "ui/framework/LocaliseText.h"
#include "ui/framework/LocalizedSdfText.h"

namespace {

using Quillmere::LocalizedSdfText;

using Texts = TestSupport::MemoryTextSources;

// Makes labels on inactive objects, injects them by hand and activates them, so that each test
// decides what is known before start. The texts come from an in-memory source with two ids, and
// LoadBundle later replaces them in the way an arriving bundle does. The labels then differ in
// when they look at the texts: a keyed label follows each load, one with an id as its editor text
// reads once, and the font label waits for the ordered start.
class LocalizedTextTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        texts.resources["Localisation"] =
            R"({"jsonVersion":1,"LocalisationData":[{"ID":"SHOP","en":"Shop"},{"ID":"TASK","en":"Task"}]})";
        // The data manager is initialised first because the localisation manager is handed a
        // pointer to it.
        data.Initialise(&texts, &texts);
        localisation.Initialize(&texts, &data, nullptr);
    }

    // A label with editor text on an inactive object, so that the test chooses when it wakes.
    template <class T> T& MakeLabel(const std::string& editorText) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Label");
        // Deactivated before the components are added, so that none of them can start before the
        // editor text and the injection are in place.
        object->SetActive(false);
        object->AddComponent<Engine::Text>()->SetText(editorText);
        // The text component is already there when the label is added, since the label works on
        // the text of its own object.
        return *object->AddComponent<T>();
    }
    static std::string TextOf(const Engine::Component& component) {
        return component.GetComponent<Engine::Text>()->GetText();
    }

    void LoadBundle(const std::string& text) {
        texts.bundleText = text;
        // The routine has to run first: it leaves the callback in texts.deliver, and calling that
        // hands over the bundle text. The frame afterwards lets the routine resume and announce
        // the new texts.
        host.StartRoutine(localisation.LoadLocalizationDataFromAssetBundle());
        ASSERT_TRUE(texts.deliver);
        texts.deliver();
        RunFrames(1);
    }

    TestSupport::LogCapture log;
    // Declared before the two managers that keep pointers to it, so it is destroyed after them.
    Texts texts;
    Quillmere::DataManager data;
    Quillmere::LocalisationManager localisation;
    Engine::RoutineHost host;
};

} // namespace

TEST_F(LocalizedTextTest, AKeyIsShownOnceAtStartOrWhenSetAndAnEmptyKeyKeepsTheEditorText) {
    struct Case {
        const char* name;
        std::function<void(LocalizedSdfText&)> beforeStart;
        const char* shown;
    };
    // The third case overwrites the text after the key has been shown. If start filled the label
    // again, "Task" would replace "Changed since". An empty key is no lookup at all, whereas an
    // unknown one is shown with a notice.
    const Case cases[] = {
        {"editor key, set before injection", [](LocalizedSdfText&) {}, "Shop"},
        {"empty key", [](LocalizedSdfText& label) { label.Key(""); }, "Editor text"},
        {"key set by code shows at once, and start does not show it again",
         [](LocalizedSdfText& label) {
             label.Key("TASK");
             EXPECT_EQ(TextOf(label), "Task");
             label.GetComponent<Engine::Text>()->SetText("Changed since");
         },
         "Changed since"},
        {"unknown key", [](LocalizedSdfText& label) { label.Key("NOPE"); }, "KEY NOT FOUND: NOPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& label = MakeLabel<LocalizedSdfText>("Editor text");
        label.Key("SHOP"); // as the template sets it: nothing to show it with yet
        EXPECT_EQ(TextOf(label), "Editor text");
        label.Initialize(localisation);
        c.beforeStart(label);
        label.GetSceneObject().SetActive(true);
        RunFrames(1);
        EXPECT_EQ(TextOf(label), c.shown);
    }
}

TEST_F(LocalizedTextTest, EveryLivingLabelShowsTheBundleTextOfItsKeyOnceItArrives) {
    auto& shop = MakeLabel<LocalizedSdfText>("");
    auto& task = MakeLabel<LocalizedSdfText>("");
    auto& gone = MakeLabel<LocalizedSdfText>("");
    // The labels start without a key here, so the texts they show come from setting the key and
    // later from the bundle.
    for (LocalizedSdfText* label : {&shop, &task, &gone}) {
        label->Initialize(localisation);
        label->GetSceneObject().SetActive(true);
    }
    shop.Key("SHOP");
    task.Key("TASK");
    gone.Key("SHOP");
    Engine::SceneObject::Destroy(&gone.GetSceneObject());
    // The destruction needs a frame to take effect; only then has the label dropped its
    // subscription and the count below can be 2 instead of 3.
    RunFrames(1);

    LoadBundle(R"({"Items":[{"ID":"SHOP","en":"Store"},{"ID":"TASK","en":"Jobs"}]})");
    EXPECT_EQ(TextOf(shop), "Store");
    EXPECT_EQ(TextOf(task), "Jobs");
    EXPECT_EQ(localisation.OnLocalisationDataLoaded.Count(), 2u) << "the destroyed label has let go";
}

TEST_F(LocalizedTextTest, ALabelWhoseEditorTextIsAnIdShowsItsTextOnceAtStart) {
    struct Case {
        const char* editorText;
        const char* shown;
    };
    // The whole editor text is taken as the id, so ordinary words end up as an unknown key. Empty
    // text is not looked up and stays empty.
    const Case cases[] = {{"SHOP", "Shop"}, {"Just words", "KEY NOT FOUND: Just words"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editorText);
        auto& label = MakeLabel<Quillmere::LocaliseText>(c.editorText);
        label.Initialize(localisation);
        label.GetSceneObject().SetActive(true);
        RunFrames(1);
        EXPECT_EQ(TextOf(label), c.shown);
        // The bundle changes "Shop" to "Store", so a label that listened for reloads would be
        // caught here.
        LoadBundle(R"({"Items":[{"ID":"SHOP","en":"Store"}]})");
        EXPECT_EQ(TextOf(label), c.shown) << "once only";
        // Puts the local texts back; otherwise the next case would start from the bundle.
        localisation.LoadLocalOrFallbackLocalizationData();
    }
}

TEST_F(LocalizedTextTest, ALabelTakesTheFontOfItsRoleInTheOrderedStart) {
    Engine::Container container{"Main"};
    container.BindNewObject<Quillmere::RoutineContainer>();
    container.BindSingle<Quillmere::PrioritizedStartManager>();
    container.Start();
    Quillmere::FontManager fonts;
    fonts.Initialise(&localisation, &data, nullptr);
    // Only a header font is on record for English while the switcher asks for a footer. The lookup
    // has to fail, and the warning then shows which role was asked for. A request for the header
    // would find a font and log nothing.
    Quillmere::FontData header;
    header.id = "Arial";
    header.Language = "English";
    header.FontType = "Header";
    data.FontDataDB.SetItems({header});

    auto& switcher = MakeLabel<Quillmere::FontTextSwitcher>("Title");
    // The role is set before the injection and the ordered start, in which the font is looked up.
    switcher.FontType = Quillmere::FontType::Footer;
    switcher.Initiailise(container.Resolve<Quillmere::PrioritizedStartManager>(), fonts);
    switcher.GetSceneObject().SetActive(true);
    auto* text = switcher.GetComponent<Engine::Text>();
    // Kept from before the change, to show that falling back to the built-in font does not alter
    // the measured width and so the layout.
    const float width = text->GetPreferredWidth();
    EXPECT_EQ(text->GetFont()->GetName(), "Arial") << "until the ordered start";

    container.Resolve<Quillmere::PrioritizedStartManager>().Start();
    RunFrames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No Footer font for English"))
        << "asked for its own role";
    EXPECT_EQ(text->GetFont()->GetName(), Quillmere::FontManager::BuiltInFontName);
    EXPECT_EQ(text->GetPreferredWidth(), width) << "measured as before";
}
