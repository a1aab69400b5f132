#pragma once
// The player manager over a world and content of the test's own: a data manager given master data by
// the test, a fresh world, the HUD's currency row on an object, analytics that are ready at once and
// an ordered start that the test can run. Log lines are captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "ui/hud/CurrencyUI.h"
#include "world/managers/WorldManager.h"

namespace EconomyTests {

class LedgerFixture : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        analytics.Initialize(analyticsService);
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        currencyUI = Engine::SceneObject::Create("CurrencyUI")->AddComponent<Quillmere::CurrencyUI>();
        SetLevels({100, 100, 100});
        player.Initialize(data, world, *currencyUI, analytics, start);
    }

    // One level row per requirement, levels from 0.
    void SetLevels(const std::vector<int>& requirements) {
        master.levelData.clear();
        for (std::size_t level = 0; level < requirements.size(); ++level) {
            Quillmere::LevelBracketData row;
            row.id = "LEVEL_0" + std::to_string(level);
            row.Level = static_cast<int>(level);
            row.XPRequired = requirements[level];
            master.levelData.push_back(row);
        }
        data.SetMasterData(master);
    }

    Quillmere::PlayerInstance& Record() { return world.GetPlayerInstance(); }
    // The "FlashCurrencyRed ..." lines, in order.
    std::vector<std::string> Flashes() const {
        std::vector<std::string> flashes;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info)) {
            if (line.rfind("FlashCurrencyRed ", 0) == 0) flashes.push_back(line);
        }
        return flashes;
    }

    TestSupport::LogCapture log;
    Quillmere::MasterData master;
    Quillmere::DataManager data;
    Quillmere::WorldManager world;
    Engine::ScriptedAnalyticsService analyticsService;
    Quillmere::AnalyticsManager analytics;
    Quillmere::PrioritizedStartManager start;
    Quillmere::CurrencyUI* currencyUI = nullptr;
    Quillmere::PlayerManager player;
};

} // namespace EconomyTests
