/*
 * Maps a flow file's JSON to plain records: each lists its keys in Fields, and the member
 * initialisers are the values it starts with. FlowFile is the root, holding the tiles and the
 * pools that refer to them by name. The codec for pool entries stands before FlowFile because a
 * specialisation must be declared before anything would instantiate the general template.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonRecord.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/dungeon/IntRange.h"

// The records of a flow file as written, before DungeonFlow checks them.
namespace platform::detail {

struct FlowFileBounds {
    engine::Vector3 center;
    // Full edge lengths, with y as the height.
    engine::Vector3 size{10.0f, 4.0f, 10.0f};

    static void Fields(engine::RecordFields<FlowFileBounds>& f) {
        f.Add("center", &FlowFileBounds::center).Add("size", &FlowFileBounds::size);
    }
};

struct FlowFileDoorway {
    engine::Vector3 position;
    // A vector here, whereas the planner works with facings in quarter turns.
    engine::Vector3 direction = engine::Vector3::Forward();
    // The planner joins only doorways with equal sockets, so two that both keep this value can
    // meet.
    std::string socket = "Default";
    engine::Vector2 size{2.0f, 3.0f};

    static void Fields(engine::RecordFields<FlowFileDoorway>& f) {
        f.Add("position", &FlowFileDoorway::position)
            .Add("direction", &FlowFileDoorway::direction)
            .Add("socket", &FlowFileDoorway::socket)
            .Add("size", &FlowFileDoorway::size);
    }
};

struct FlowFileTile {
    // The name that pool entries use to pick this tile.
    std::string name;
    std::string blueprint;
    FlowFileBounds bounds;
    std::vector<FlowFileDoorway> doorways;

    static void Fields(engine::RecordFields<FlowFileTile>& f) {
        f.Add("name", &FlowFileTile::name)
            .Add("blueprint", &FlowFileTile::blueprint)
            .Add("bounds", &FlowFileTile::bounds)
            .Add("doorways", &FlowFileTile::doorways);
    }
};

// A tile list entry: "Name" or {"tile": "Name", "weight": 2}.
struct FlowFileChoice {
    std::string tile;
    // Relative to the rest of the pool: 2 is twice as likely as 1 to be drawn first, and 0 is left
    // out by the planner.
    float weight = 1.0f;

    static void Fields(engine::RecordFields<FlowFileChoice>& f) {
        f.Add("tile", &FlowFileChoice::tile).Add("weight", &FlowFileChoice::weight);
    }
};

}  // namespace platform::detail

// A tile list entry may be a bare tile name.
template <>
struct engine::JsonCodec<platform::detail::FlowFileChoice> {
    // The object form is written even for an entry that was read as a bare name.
    static Json Write(const platform::detail::FlowFileChoice& choice, JsonWriter&) {
        return Json{{"tile", choice.tile}, {"weight", choice.weight}};
    }
    static void Read(const Json& json, platform::detail::FlowFileChoice& choice, JsonReader& reader) {
        if (json.is_string()) {
            // The weight is left alone, so a fresh entry keeps 1.
            choice.tile = json.get<std::string>();
            return;
        }
        if (!json.is_object()) return reader.WrongType(json, "a tile name or {\"tile\", \"weight\"}");
        // Goes through the list made by Fields, so a key added there is read here too, while Write
        // names its keys by hand.
        for (const auto& field : RecordFieldsOf<platform::detail::FlowFileChoice>().fields()) {
            const auto found = json.find(field.name);
            // A missing or null key keeps the value the entry already has.
            if (found == json.end() || found->is_null()) continue;
            auto scope = reader.Field(field.name);
            field.read(*found, choice, reader);
        }
    }
};

namespace platform::detail {

struct FlowFile {
    std::vector<FlowFileTile> tiles;
    std::vector<FlowFileChoice> startTiles;
    std::vector<FlowFileChoice> mainPathTiles;
    std::vector<FlowFileChoice> goalTiles;
    std::vector<FlowFileChoice> branchTiles;
    // By default the path has exactly five tiles and no branches, so branchLength matters only
    // once branchCount is raised.
    IntRange mainPathLength{5, 5};
    IntRange branchCount{0, 0};
    IntRange branchLength{1, 1};
    int maxAttempts = 20;

    static void Fields(engine::RecordFields<FlowFile>& f) {
        f.Add("tiles", &FlowFile::tiles)
            .Add("startTiles", &FlowFile::startTiles)
            .Add("mainPathTiles", &FlowFile::mainPathTiles)
            .Add("goalTiles", &FlowFile::goalTiles)
            .Add("branchTiles", &FlowFile::branchTiles)
            .Add("mainPathLength", &FlowFile::mainPathLength)
            .Add("branchCount", &FlowFile::branchCount)
            .Add("branchLength", &FlowFile::branchLength)
            .Add("maxAttempts", &FlowFile::maxAttempts);
    }
};

}  // namespace platform::detail
