/*
 * Appends events to a file on the calling thread and answers the readiness question on a worker
 * thread. The mutex covers the file and the warning flag, not the worker.
 */
#include "engine/device/DesktopAnalyticsService.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"

namespace Engine {

std::filesystem::path DesktopAnalyticsService::DefaultPath() {
    return AppFolders::PersistentDataPath() / "analytics.jsonl";
}

DesktopAnalyticsService::DesktopAnalyticsService(std::filesystem::path file) : _file(std::move(file)) {}

DesktopAnalyticsService::~DesktopAnalyticsService() {
    // Destroying a thread that is still joinable would end the program.
    if (_worker.joinable()) _worker.join();
}

void DesktopAnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(AnalyticsDependencyStatus)> answer) {
    // Waits for an earlier answer before the thread object is reused. The answer runs on that
    // worker, so it must not call this method itself.
    if (_worker.joinable()) _worker.join();
    _worker = std::thread([answer = std::move(answer)] { answer(AnalyticsDependencyStatus::Available); });
}

void DesktopAnalyticsService::LogEvent(const std::string& name,
                                       const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["event"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    line["parameters"] = std::move(values);

    std::lock_guard lock(_mutex);
    std::error_code error;
    // The error is ignored because a missing folder shows up when the file fails to open.
    std::filesystem::create_directories(_file.parent_path(), error);
    std::ofstream out(_file, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out && !_writeFailureLogged) {
        _writeFailureLogged = true;
        Log::Warning("Analytics events cannot be written to " + _file.string());
    }
}

} // namespace Engine
