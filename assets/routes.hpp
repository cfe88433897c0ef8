#pragma once
// The two routes over the overview map: where the marker of each frame stands
// and where each frame is centred, in map pixels (x right, y down from the
// map's top-left pixel). The arithmetic is plain double precision, grouped as
// written, with 3.14 (not pi) as the half-turn.
namespace assets {

enum class Route { Long, Short };

struct MapPoint {
  double x;
  double y;
};

int frameCount(Route route);      // 320 and 80
int iterationLimit(Route route);  // 150 and 100

// The marker's position at frame n (1 to frameCount).
MapPoint markerPosition(Route route, int n);

// The frame's centre point: the marker's position, except on the short route's
// quarter circle (frames 1 to 54), whose centres lie on a wider circle.
MapPoint frameCentre(Route route, int n);

}  // namespace assets
