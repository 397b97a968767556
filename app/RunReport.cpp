#include "app/RunReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Json.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace app {

bool RunReport::Write(const std::string& file, engine::Runtime& runtime, int frames) {
    using engine::Value;
    Value report = Value::MakeObject();
    report.Add("frames", Value(frames));
    report.Add("gameTime", Value(runtime.GetTime().time));
    report.Add("errors", Value(static_cast<int64_t>(engine::Log::Count(engine::LogLevel::Error))));
    report.Add("warnings", Value(static_cast<int64_t>(engine::Log::Count(engine::LogLevel::Warning))));
    report.Add("scene", Value(runtime.ActiveScene().Name()));
    if (game::GameManager* gm = game::GameManager::Instance())
        report.Add("gameState", Value(game::GameStateName(gm->GetGameState())));
    if (game::GameManager* gm = game::GameManager::Instance())
        if (game::Player* player = gm->Player.Get()) {
            Value position = Value::MakeArray();
            const engine::Vector3 p = player->GetTransform().Position();
            for (float axis : {p.x, p.y, p.z}) position.Push(Value(static_cast<double>(axis)));
            Value entry = Value::MakeObject();
            entry.Add("position", std::move(position));
            entry.Add("health", Value(static_cast<double>(player->CurrentHealth())));
            entry.Add("isMoving", Value(player->IsMoving()));
            entry.Add("isCanMove", Value(player->IsCanMove()));
            report.Add("player", std::move(entry));
        }
    if (game::InventoryManager* inventory = game::InventoryManager::Instance()) {
        Value items = Value::MakeArray();
        for (const auto& entry : inventory->Items()) {
            Value item = Value::MakeObject();
            item.Add("id", Value(entry->DataID));
            item.Add("count", Value(entry->Count));
            items.Push(std::move(item));
        }
        report.Add("inventory", std::move(items));
    }
    // Checked through the flush and the close: a full disk shows only once
    // the buffered text goes out.
    const std::string text = engine::Json::WritePretty(report) + '\n';
    std::FILE* out = std::fopen(file.c_str(), "w");
    bool isWritten = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    isWritten = out && std::fflush(out) == 0 && isWritten;
    if (out && std::fclose(out) != 0) isWritten = false;
    if (!isWritten) {
        engine::Log::Error("The run report couldn't be written to " + file + " (" +
                           std::strerror(errno) + ")");
        return false;
    }
    return true;
}

}  // namespace app
