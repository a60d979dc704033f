/*
 * Builds a checked DungeonFlow from JSON in two stages: the codec fills a plain FlowFile, then the
 * helpers here test each part and copy over what is usable. Tiles are settled first, because the
 * choice lists name tiles and are stored as indices into the finished tile list. Faulty parts are
 * reported through the reader and then dropped or corrected. No flow results when the JSON can't
 * be parsed or isn't an object, or when the main path has no tile left.
 */
#include "platform/dungeon/DungeonFlow.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/Resources.h"
#include "platform/dungeon/detail/FlowFile.h"

namespace platform {

namespace {

using detail::FlowFile;
using detail::FlowFileChoice;
using detail::FlowFileDoorway;
using detail::FlowFileTile;

// Facing in 90-degree steps from +z towards +x; nullopt for a direction with nothing in x or z.
std::optional<int> Facing(const engine::Vector3& direction, engine::JsonReader& reader) {
    const float ax = std::fabs(direction.x);
    const float az = std::fabs(direction.z);
    // Negated so that a direction with NaN in both x and z is turned down as well.
    if (!(ax > 1e-4f || az > 1e-4f)) {
        reader.Problem("the direction has no horizontal part", "leaving the doorway out");
        return std::nullopt;
    }
    // The smaller of the two being above the tolerance means that both x and z have a part, so the
    // direction is slanted; a part in y is dropped with the same warning.
    if (std::fmin(ax, az) > 1e-4f || std::fabs(direction.y) > 1e-4f) {
        reader.Warn("the direction is not along x or z; snapped to the nearest of them");
    }
    // The larger part wins and a tie goes to z: (0.5, 0, -1) gives 2, (1, 0, 1) gives 0.
    if (az >= ax) return direction.z > 0.0f ? 0 : 2;
    return direction.x > 0.0f ? 1 : 3;
}

std::optional<DungeonFlow::Tile> CheckTile(const FlowFileTile& file, engine::JsonReader& reader) {
    if (file.name.empty()) {
        reader.Problem("the tile has no \"name\"", "leaving it out");
        return std::nullopt;
    }
    const engine::Vector3& size = file.bounds.size;
    // Phrased as a negation so that a NaN size is refused too.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        auto scope = reader.Field("bounds");
        reader.Problem("the bounds' size must be above 0 on every axis", "leaving the tile out");
        return std::nullopt;
    }
    DungeonFlow::Tile tile;
    tile.name = file.name;
    tile.blueprintPath = file.blueprint;
    tile.bounds = engine::Bounds(file.bounds.center, size);
    // An empty path is allowed and passes without a message. A path that fails to load is
    // reported, but the tile stays, as its bounds and doorways are enough to plan with.
    if (!file.blueprint.empty()) {
        tile.blueprint = engine::Resources::TryLoad<engine::Blueprint>(file.blueprint);
        if (!tile.blueprint) {
            auto scope = reader.Field("blueprint");
            reader.Problem(fmt::format("no blueprint at '{}'", file.blueprint),
                           "an empty object stands for the tile");
        }
    }
    for (std::size_t i = 0; i < file.doorways.size(); ++i) {
        auto doorways = reader.Field("doorways");
        auto index = reader.Index(i);
        const FlowFileDoorway& doorway = file.doorways[i];
        auto direction = reader.Field("direction");
        const std::optional<int> facing = Facing(doorway.direction, reader);
        // Only this doorway is lost. Those after it move up, so doorway indices count the kept
        // ones and can differ from positions in the file.
        if (!facing) continue;
        tile.doorways.push_back(
            DungeonFlow::Doorway{doorway.position, *facing, doorway.socket, doorway.size});
    }
    if (tile.doorways.empty())
        reader.Warn(fmt::format("tile '{}' has no doorway; it can only stand alone", file.name));
    return tile;
}

// Resolves one list of tile names against the accepted tiles. An entry naming a tile that was
// dropped is dropped with it, so the result can be shorter than the list or empty.
std::vector<DungeonFlow::Choice> CheckChoices(const std::vector<FlowFileChoice>& file, const char* list,
                                              const std::vector<DungeonFlow::Tile>& tiles,
                                              engine::JsonReader& reader) {
    std::vector<DungeonFlow::Choice> choices;
    auto scope = reader.Field(list);
    for (std::size_t i = 0; i < file.size(); ++i) {
        auto index = reader.Index(i);
        int found = -1;
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            if (tiles[t].name == file[i].tile) found = static_cast<int>(t);
        }
        if (found < 0) {
            reader.Problem(fmt::format("no tile is named '{}'", file[i].tile), "leaving the entry out");
            continue;
        }
        // A weight of 0 is kept; negative ones and NaN are not.
        if (!(file[i].weight >= 0.0f)) {
            reader.Problem(fmt::format("a weight of {} is below 0", file[i].weight), "leaving the entry out");
            continue;
        }
        choices.push_back(DungeonFlow::Choice{found, file[i].weight});
    }
    return choices;
}

// Each end is raised on its own: with a lowest of 1, 0..3 becomes 1..3 and -2..0 becomes 1..1.
IntRange CheckRange(IntRange range, const char* name, int lowest, engine::JsonReader& reader) {
    if (range.min < lowest || range.max < lowest) {
        auto scope = reader.Field(name);
        reader.Problem(fmt::format("{}..{} goes below {}", range.min, range.max, lowest),
                       fmt::format("raising it to {}", lowest));
        range.min = std::max(range.min, lowest);
        range.max = std::max(range.max, lowest);
    }
    return range;
}

}  // namespace

std::shared_ptr<DungeonFlow> DungeonFlow::FromJson(const engine::Json& json, engine::JsonReader& reader) {
    if (!json.is_object()) {
        reader.Problem(fmt::format("expected a flow object, found {}", engine::DescribeJson(json)),
                       "no flow");
        return nullptr;
    }
    FlowFile file;
    engine::ReadJsonValue(json, file, reader);

    auto flow = std::make_shared<DungeonFlow>();
    flow->m_source = reader.source();
    for (std::size_t i = 0; i < file.tiles.size(); ++i) {
        auto tiles = reader.Field("tiles");
        auto index = reader.Index(i);
        std::optional<Tile> tile = CheckTile(file.tiles[i], reader);
        if (!tile) continue;
        bool taken = false;
        // The first tile of a name wins, which keeps the lookup by name in CheckChoices
        // unambiguous. Just the accepted tiles are compared, so a tile that was turned down
        // doesn't block its name for a later one.
        for (const Tile& other : flow->m_tiles)
            taken = taken || other.name == tile->name;
        if (taken) {
            reader.Problem(fmt::format("a second tile is named '{}'", tile->name), "leaving it out");
            continue;
        }
        flow->m_tiles.push_back(std::move(*tile));
    }
    // From here on m_tiles must keep its order and size, since the choices hold indices into it.
    flow->m_start = CheckChoices(file.startTiles, "startTiles", flow->m_tiles, reader);
    flow->m_mainPath = CheckChoices(file.mainPathTiles, "mainPathTiles", flow->m_tiles, reader);
    flow->m_goal = CheckChoices(file.goalTiles, "goalTiles", flow->m_tiles, reader);
    flow->m_branch = CheckChoices(file.branchTiles, "branchTiles", flow->m_tiles, reader);
    flow->m_mainPathLength = CheckRange(file.mainPathLength, "mainPathLength", 1, reader);
    flow->m_branchCount = CheckRange(file.branchCount, "branchCount", 0, reader);
    flow->m_branchLength = CheckRange(file.branchLength, "branchLength", 1, reader);
    flow->m_maxAttempts = file.maxAttempts;
    if (flow->m_maxAttempts < 1) {
        auto scope = reader.Field("maxAttempts");
        reader.Problem(fmt::format("{} attempts is below 1", file.maxAttempts), "making 1");
        flow->m_maxAttempts = 1;
    }
    // Tested after the entries are checked, so it covers a missing list, a list whose entries were
    // all dropped, and a flow without tiles. The other three lists may be empty, as mainPathTiles
    // stands in for them.
    if (flow->m_mainPath.empty()) {
        reader.Problem("no tile is left for the main path (\"mainPathTiles\")", "no flow");
        return nullptr;
    }
    return flow;
}

std::shared_ptr<DungeonFlow> DungeonFlow::FromText(std::string_view text, const std::string& source) {
    const std::optional<engine::Json> json = engine::ParseJson(text, source);
    if (!json) return nullptr;
    engine::JsonReader reader(source);
    return FromJson(*json, reader);
}

}  // namespace platform
