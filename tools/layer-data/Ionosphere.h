#pragma once
// The ionosphere ray-trace data set: high-frequency rays from a ground transmitter through
// a Chapman-layer ionosphere, traced in the geometric-optics (Hamiltonian) form of Snell's
// law for a spherically stratified, isotropic plasma, and written as the surface's ray file
// and triangle file (formats in app/layers/RaytraceData.h).
//
// Model (the data note, assets/data/README.md, gives the same):
//   n^2(r) = 1 - X(h),  X(h) = (foF2 / f)^2 exp(1/2 (1 - z - e^-z)),  z = (h - hmF2) / H
//   dx/dtau = p,  dp/dtau = 1/2 grad n^2,  |p| = n,  tau = group path = c t
// so the points of one time step lie on one wavefront: the k-th step line of every ray is
// where that ray's wave packet is after a group path of k x step.
// Frame: kilometres from the Earth's centre, in the Earth body's frame (Y toward the north
// pole, X toward longitude 0, Z toward longitude 90 degrees); the file stores (x, -y, z),
// which the surface negates back.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace LayerData {

struct IonosphereModel {
    double earthRadius = 6371.0;       // km
    double criticalFrequency = 8.0;    // foF2, MHz
    double peakHeight = 300.0;         // hmF2, km
    double scaleHeight = 50.0;         // H, km
    double frequency = 10.0;           // the transmitter's frequency, MHz
    double latitude = 60.0;            // the transmitter, degrees north
    double longitude = 0.0;            // degrees, from +X toward +Z
    double firstElevation = 4.0;       // degrees above the horizon
    double elevationStep = 5.0;        // degrees
    int elevations = 17;
    int azimuths = 24;                 // equally spaced from north
    int steps = 40;                    // nts
    double groupPathStep = 80.0;       // km of group path per time step
    double integrationStep = 1.0;      // km of group path per Runge-Kutta step
};

struct IonosphereFiles {
    std::string rays;
    std::string triangles;
    int rayCount = 0;
};

// One ray's state at a time step: position (km) and wave vector p (|p| = n).
struct RayState {
    Engine::Vector3d x{0.0};
    Engine::Vector3d p{0.0};
    bool grounded = false;  // back on the ground after its hop; it stays there
};

// The transmitter's position (km) and its local up, north and east directions.
struct Site {
    Engine::Vector3d position{0.0};
    Engine::Vector3d up{0.0};
    Engine::Vector3d north{0.0};
    Engine::Vector3d east{0.0};
};
Site TransmitterSite(const IonosphereModel& model);

// The refractive index squared at a distance r (km) from the Earth's centre.
double RefractiveIndexSquared(const IonosphereModel& model, double r);

// The states of the ray launched at this elevation and azimuth (degrees, azimuth from
// north toward east) at each of the model's time steps.
std::vector<RayState> TraceRay(const IonosphereModel& model, double elevation, double azimuth);

IonosphereFiles TraceIonosphere(const IonosphereModel& model);

}  // namespace LayerData
