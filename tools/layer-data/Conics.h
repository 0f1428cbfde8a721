#pragma once
// Two-body arcs around the Sun for the approximate mission trajectories: Lambert's problem
// (the conic that joins two positions in a given time) and the propagation of a state
// along its conic.
//
// Units: AU, days, AU^3/day^2 for the gravitational parameter mu. Positions and velocities
// are in the tree's Y-up ecliptic frame (Engine::Vector3d).

#include "engine/core/Math.h"

#include <vector>

namespace LayerData {

struct LambertArc {
    Engine::Vector3d v1{0.0};  // velocity at the first position, AU/day
    Engine::Vector3d v2{0.0};  // velocity at the second position, AU/day
    int revolutions = 0;       // whole turns about the Sun before the last partial one
    bool highBranch = false;   // of the two multi-turn solutions, the one of the larger orbit
};

// Every prograde conic from r1 to r2 in tof days with 0 to maxRevolutions whole turns
// (none, one or two per count of turns). `pole` gives the sense of the motion: the angle
// from r1 to r2 is measured counter-clockwise about it. Solved in universal variables
// (Bate, Mueller and White; Vallado), with the multi-turn branches on either side of the
// minimum time of flight.
std::vector<LambertArc> SolveLambert(const Engine::Vector3d& r1, const Engine::Vector3d& r2, double tof, double mu,
                                     const Engine::Vector3d& pole, int maxRevolutions);

// The positions along the conic of (r, v) at `samples` + 1 equal steps of time over
// `days` (the first is r), integrated with fourth-order Runge-Kutta in steps of at most
// maxStep days.
std::vector<Engine::Vector3d> PropagateArc(const Engine::Vector3d& r, const Engine::Vector3d& v, double days, double mu,
                                           int samples, double maxStep = 0.25);

}  // namespace LayerData
