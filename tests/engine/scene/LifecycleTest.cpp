/*
 * Checks when a component gets its lifecycle callbacks as its object is created, switched on and
 * off, moved, destroyed or unloaded with its scene. Recorder components append entries to the
 * journal owned by the Lifecycle fixture, and hooks on them change the scene from inside a
 * callback. A test acts, runs frames of a chosen length, then takes the journal and compares it
 * whole, so a missing callback shows as clearly as a misplaced one. Handles tell when an object is
 * really gone, which can be later than its disappearance from lookups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentDispatch.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Writes every callback it receives as "<object>.<callback>"; hooks let a test act inside a callback.
class Recorder : public Component {
public:
    // Keeps a reference, so the journal must outlive the component up to its OnDestroy.
    explicit Recorder(Journal& journal) : _journal(journal) {}
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    std::function<void()> onStart;
    // When false, the per-frame entries are left out but onUpdate still runs; the other callbacks
    // are noted either way.
    bool recordFrames = true;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        if (recordFrames) Note("Update");
        if (auto hook = onUpdate) hook(); // a copy: the hook may replace itself
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnFixedStep() override {
        if (recordFrames) Note("OnFixedStep");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Writes the entry before running the hook, so whatever the hook triggers is listed after it
    // and a hook that throws still leaves its entry. The hook is run from a copy because it may
    // replace the field it came from.
    void Note(const char* callback, const std::function<void()>& then = {}) {
        _journal.push_back(GetSceneObject().GetName() + "." + callback);
        if (auto hook = then) hook();
    }
    Journal& _journal;
};

class Lifecycle : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Set after the base SetUp so that this value is the one in force. A step of 10 is far
        // above the longest frame used here, 0.1.
        Time::SetFixedDeltaTime(10.0f); // no fixed steps unless a test asks for them
    }
    // Hands over the entries and leaves the journal empty, so each comparison covers just what
    // happened since the last take.
    Journal TakeJournal() { return std::exchange(journal, {}); }
    Journal journal;
};

TEST_F(Lifecycle, CallbacksRunInFrameOrder) {
    Time::SetFixedDeltaTime(0.05f);
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Recorder>(journal);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Awake", "A.OnEnable"})); // at once, before any frame

    FrameLoop::RunFrame(0.1f); // two fixed steps are due
    // 0.1 holds two steps of 0.05. Start comes before the first fixed step, and both steps come
    // before Update.
    EXPECT_EQ(TakeJournal(),
              (Journal{"A.Start", "A.OnFixedStep", "A.OnFixedStep", "A.Update", "A.LateUpdate"}));

    FrameLoop::RunFrame(0.02f); // not enough for a fixed step; the remainder carries over
    EXPECT_EQ(TakeJournal(), (Journal{"A.Update", "A.LateUpdate"}));
    // 0.02 left over plus 0.03 makes 0.05, so one step runs.
    FrameLoop::RunFrame(0.03f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.OnFixedStep", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedAndDestroyedInsideAFrame) {
    SceneObject* parent = SceneObject::Create("A");
    auto* recorder = parent->AddComponent<Recorder>(journal);
    FrameLoop::RunFrame(0.01f);
    TakeJournal();

    // Created during A's Update: awake at once, started next frame, no Update before that.
    Handle<SceneObject> child;
    // Clears itself first, so a single child is made. Recorder::Update runs a copy, so this lambda
    // and its captures stay alive after the assignment.
    recorder->onUpdate = [&] {
        recorder->onUpdate = nullptr;
        child = SceneObject::Create("B", parent);
        child->AddComponent<Recorder>(journal);
    };
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(), (Journal{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

    // Destroyed during A's Update: out of updates and lookups at once, gone at the end of the frame.
    Handle<Recorder> childRecorder = child->GetComponent<Recorder>();
    recorder->onUpdate = [&] {
        recorder->onUpdate = nullptr;
        SceneObject::Destroy(parent);
        EXPECT_TRUE(child); // still there until the frame ends
        EXPECT_FALSE(child->IsActiveInHierarchy());
        EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), nullptr);
    };
    FrameLoop::RunFrame(0.01f);
    // The hierarchy is disabled parent first, then destroyed parent first. Neither a LateUpdate
    // nor B's Update appears, because both objects were switched off during A's Update.
    EXPECT_EQ(TakeJournal(),
              (Journal{"A.Update", "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetRootCount(), 0u);
    EXPECT_EQ(ComponentDispatch::EnabledCount(), 0u); // nothing left in the per-frame list
}

TEST_F(Lifecycle, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<Recorder>(journal);
    SceneObject::Destroy(object);
    // A repeated Destroy before the object is gone adds nothing: OnDisable and OnDestroy each
    // appear once below. Start is missing because it would have come in the first frame.
    SceneObject::Destroy(object);
    FrameLoop::RunFrame(0.01f);
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(ComponentDispatch::EnabledCount(), 0u);
}

TEST_F(Lifecycle, ActivationDrivesAwakeEnableAndDisable) {
    SceneObject* parent = SceneObject::Create("P");
    parent->SetActive(false);
    // Created under an inactive parent, the child is active itself but not in the hierarchy, and
    // its Awake waits for the hierarchy.
    SceneObject* child = SceneObject::Create("C", parent);
    auto* recorder = child->AddComponent<Recorder>(journal);
    recorder->recordFrames = false;
    EXPECT_TRUE(TakeJournal().empty()); // no Awake on an inactive object

    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"C.Awake", "C.OnEnable"}));
    child->SetActive(false);
    parent->SetActive(false); // the child is inactive already: nothing more to disable
    EXPECT_EQ(TakeJournal(), (Journal{"C.OnDisable"}));
    child->SetActive(true); // still under an inactive parent
    EXPECT_TRUE(TakeJournal().empty());
    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"C.OnEnable"})); // Awake runs once

    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"C.OnDisable", "C.OnEnable"}));

    // Reparenting under an inactive object deactivates.
    SceneObject* sleeping = SceneObject::Create("S");
    sleeping->SetActive(false);
    child->SetParent(sleeping);
    EXPECT_EQ(TakeJournal(), (Journal{"C.OnDisable"}));
}

TEST_F(Lifecycle, AComponentSwitchedOffByAnotherMissesTheRestOfTheFrame) {
    auto* first = SceneObject::Create("A")->AddComponent<Recorder>(journal);
    auto* second = SceneObject::Create("B")->AddComponent<Recorder>(journal);
    auto* third = SceneObject::Create("C")->AddComponent<Recorder>(journal);
    FrameLoop::RunFrame(0.01f);
    TakeJournal();
    // Switches off an object that is later in the same update pass. B loses its Update and
    // LateUpdate, while C, behind it, is still reached.
    first->onUpdate = [&] {
        first->onUpdate = nullptr;
        second->GetSceneObject().SetActive(false);
    };
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(),
              (Journal{"A.Update", "B.OnDisable", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
    second->GetSceneObject().SetActive(true);
    third->SetEnabled(false);
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(),
              (Journal{"B.OnEnable", "C.OnDisable", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsFirstEnabled) {
    SceneObject* object = SceneObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>(journal);
    recorder->recordFrames = false;
    // Disabled before any frame, so the first frame finds nothing to start. TakeJournal then drops
    // Awake and the first OnEnable and OnDisable. Once Start has run, switching off and on again
    // does not repeat it.
    recorder->SetEnabled(false);
    FrameLoop::RunFrame(0.01f);
    TakeJournal();
    recorder->SetEnabled(true);
    FrameLoop::RunFrame(0.01f);
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    SceneObject* object = SceneObject::Create("A");
    auto* first = object->AddComponent<Recorder>(journal);
    first->recordFrames = false;
    Handle<Component> handle = first;
    SceneObject::DestroyComponent(first);
    SceneObject::DestroyComponent(first); // twice is once
    // Lookups skip the component from the moment it is marked, while the handle stays set until
    // the frame ends.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(handle);
    FrameLoop::RunFrame(0.01f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object->GetComponentCount(), 0u);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    TestSupport::LogCapture log;
    SceneObject* failing = SceneObject::Create("Failing");
    auto* bad = failing->AddComponent<Recorder>(journal);
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    bad->onStart = [] { throw std::runtime_error("bad start"); };
    SceneObject::Create("Fine")->AddComponent<Recorder>(journal);
    TakeJournal();

    FrameLoop::RunFrame(0.01f);
    FrameLoop::RunFrame(0.01f);
    // The throwing component is neither disabled nor skipped: its Update entry is written before
    // the throw, its LateUpdate still comes, and the second frame repeats the same four entries.
    // Start is not retried after failing.
    Journal expectedFrame{"Failing.Update", "Fine.Update", "Failing.LateUpdate", "Fine.LateUpdate"};
    Journal expected{"Failing.Start", "Fine.Start"};
    expected.insert(expected.end(), expectedFrame.begin(), expectedFrame.end());
    expected.insert(expected.end(), expectedFrame.begin(), expectedFrame.end());
    EXPECT_EQ(TakeJournal(), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Start of a component on 'Failing' failed: bad start"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update of a component on 'Failing' failed: boom"));
}

TEST_F(Lifecycle, SceneUnloadTearsDownAtOnce) {
    Scene& scene = SceneRegistry::Instance().CreateScene("Extra");
    SceneObject* object = SceneObject::CreateInScene(scene, "A");
    object->AddComponent<Recorder>(journal)->recordFrames = false;
    Handle<SceneObject> handle = object;
    // Unlike Destroy, unloading outside a frame does not wait for a frame's end: the handle is
    // empty on the next line.
    SceneRegistry::Instance().UnloadScene(scene);
    EXPECT_FALSE(handle);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    FrameLoop::RunFrame(0.01f); // nothing left that refers to it
}

TEST_F(Lifecycle, ASceneUnloadedFromItsOwnComponentLetsThatComponentFinish) {
    Scene& scene = SceneRegistry::Instance().CreateScene("Level");
    SceneObject* object = SceneObject::CreateInScene(scene, "A");
    auto* recorder = object->AddComponent<Recorder>(journal);
    Handle<SceneObject> handle = object;
    // Handles empty at once, yet the raw recorder pointer must still work for the rest of the
    // callback. No LateUpdate follows in the expected journal, since the component was torn down
    // during its Update.
    recorder->onUpdate = [&] {
        SceneRegistry::Instance().UnloadScene(scene);
        EXPECT_FALSE(handle); // gone for everyone at once
        journal.push_back(recorder->GetSceneObject().GetName() +
                          " still here"); // memory kept till the frame ends
    };
    FrameLoop::RunFrame(0.01f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable",
                                      "A.OnDestroy", "A still here"}));
}

} // namespace
