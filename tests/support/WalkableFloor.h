#pragma once

namespace test {

// Adds a baked navigation mesh of a walkable square from -half to half on x and z, at height 0.
void AddWalkableFloor(float half);

}  // namespace test
