// A shelf button's icon comes only over https (plain http only from this machine), in a 2xx reply, as a
// PNG of at most 512 KiB and 1024 x 1024 pixels; anything else leaves the labelled placeholder, one
// warning, and a retry when the shelf opens again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/io/PngCodec.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/ScriptedHttpClient.h"
#include "support/LogCapture.h"
#include "ui/menus/ShelfButton.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

// Runs real shelf buttons against a scripted HTTP client and browser and checks which replies end
// up as the icon. MakeButton() builds the scene object with its image, label and button, and hands
// over the client, the browser and the icon folder. A test then calls LoadGameIcon() and Drain(),
// which empties the main-thread queue, before it looks at the icon, the caption, the requests sent
// or the warnings.
const std::string Folder = "https://icons.test/Shelf";

// An opaque white PNG as a reply body: four bytes a pixel, so 8 x 8 fills 256 bytes before
// encoding. A failed encoding gives an empty string.
std::string Png(int width, int height) {
    Engine::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0xFF);
    auto bytes = Engine::PngCodec::Encode(image);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class ShelfButtonTest : public TestSupport::FrameFixture {
protected:
    ShelfButton& MakeButton(const std::string& folder) {
        SceneObject* object = SceneObject::Create("Button");
        Engine::RectTransform::Ensure(*object);
        image = object->AddComponent<Engine::Image>();
        object->AddComponent<Engine::Button>();
        // The inner Create runs first, so the tree is Button, Caption, Label, and the text sits
        // two levels down.
        SceneObject* label = SceneObject::Create("Label", SceneObject::Create("Caption", object));
        Engine::RectTransform::Ensure(*label);
        caption = label->AddComponent<Engine::Text>();
        // Added last, when the image, the button and the label are in place for it to find.
        ShelfButton* button = object->AddComponent<ShelfButton>();
        button->Initialise(http, browser);
        button->SetIconFolder(folder);
        return *button;
    }
    static void Drain() { Engine::MainThreadQueue::Main().Drain(); }

    TestSupport::LogCapture log;
    TestSupport::ScriptedHttpClient http;
    Engine::ScriptedBrowserLinks browser;
    // Both point into the button made last and belong to the scene; MakeButton() overwrites them.
    Engine::Image* image = nullptr;
    Engine::Text* caption = nullptr;
};

TEST_F(ShelfButtonTest, OnlyASmallPngFromAnAllowedAddressBecomesTheIcon) {
    struct Case {
        const char* name;
        std::string folder;
        std::string body;
        long status;
        bool asked; // a request goes out
        bool icon;
    };
    // The 404 and the remote http case carry a good PNG, so status and address must decide them
    // alone. The 2000 x 1 image has few bytes and fails on its width. Status 0 marks a transport
    // failure, for which no body is scripted.
    const std::vector<Case> cases = {
        {"a PNG", Folder, Png(8, 8), 200, true, true},
        {"not found", Folder, Png(8, 8), 404, true, false},
        {"not an image", Folder, "<html>hello</html>", 200, true, false},
        {"too wide", Folder, Png(2000, 1), 200, true, false},
        {"too large a body", Folder, "", 0, true, false}, // the transport's size limit refuses it
        {"the local service", "http://127.0.0.1:8080/content/latest/Shelf", Png(8, 8), 200, true, true},
        {"http to a remote host", "http://icons.test/Shelf", Png(8, 8), 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = c.folder + "/Icon_Zephyrine_Event.png";
        if (c.status == 0)
            http.Unreachable(url);
        else
            http.Reply(url, c.body, c.status);
        // The client and the log gather entries over all cases, so each case is judged by the
        // difference.
        const std::size_t sent = http.sent.size();
        const std::size_t warnings = log.Messages(Engine::LogLevel::Warning).size();
        ShelfButton& button = MakeButton(c.folder);
        button.LoadGameIcon("Zephyrine");
        Drain();
        ASSERT_EQ(http.sent.size(), sent + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_EQ(http.sent.back().maxBodyBytes, ShelfButton::MaxIconBytes);
        }
        EXPECT_EQ(button.HasIcon(), c.icon);
        EXPECT_EQ(caption->GetText(), "Zephyrine") << "the tile names its game";
        EXPECT_EQ(image->GetColour().a, 1.0f) << "never an invisible tap target once answered";
        // A refused address warns as well, though no request went out.
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), warnings + (c.icon ? 0 : 1));
        SceneObject::Destroy(&button.GetSceneObject());
        RunFrames(1);
    }
}

TEST_F(ShelfButtonTest, TheFourthGamesIconIsPurrloftAndAMissingIconIsAskedForAgainAtTheNextOpening) {
    ShelfButton& button = MakeButton(Folder);
    button.SetLink("https://store.test/whiskarogame");
    button.LoadGameIcon("Whiskaro");
    Drain();
    // Nothing is scripted for this address yet. The name Whiskaro is asked for as Purrloft, while
    // the link set above stays untouched.
    EXPECT_EQ(button.IconAddress(), Folder + "/Icon_Purrloft_Event.png");
    EXPECT_FALSE(button.HasIcon());
    button.GetSceneObject().SetActive(false);
    // Scripted while the button is hidden, so it is the request made on reactivation that gets the
    // picture.
    http.Reply(Folder + "/Icon_Purrloft_Event.png", Png(8, 8));
    button.GetSceneObject().SetActive(true);
    Drain();
    EXPECT_EQ(http.CountRequests(Folder + "/Icon_Purrloft_Event.png"), 2);
    EXPECT_TRUE(button.HasIcon());
    button.OpenGameLink();
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://store.test/whiskarogame"});
}

} // namespace
