/*
 * Ray-casts a room into a Canvas. For each pixel, RenderInterior asks the caller's Tracer for the
 * nearest Hit, samples that surface's Material three times to tilt the normal by the pattern's
 * height slope, sums ambient and diffuse point-light terms, and fades toward the fog colour with
 * distance. RayPlane returns the distance to a plane, or -1.
 */
#include "interior.h"

namespace varnok::art {

float RayPlane(const Vec3& origin, const Vec3& dir, const Vec3& point, const Vec3& n) {
  const float den = dir.Dot(n);
  // Rays nearly parallel to the plane report no hit.
  if (std::fabs(den) < 1e-6f) return -1;
  const float t = (point - origin).Dot(n) / den;
  // Hits at or behind the origin, within 1e-4, are rejected, so a ray starting on a surface does
  // not hit that same surface.
  return t > 1e-4f ? t : -1;
}

void RenderInterior(Canvas& canvas, const Camera& camera, const Tracer& trace,
                    const std::vector<Material>& materials, const std::vector<WorldLight>& lights,
                    const InteriorStyle& style) {
  canvas.ForEach([&](int px, int py, Rgb& out) {
    const Vec3 dir = camera.Ray(px + 0.5f, py + 0.5f);
    Hit hit;
    if (!trace(camera.pos, dir, hit)) {
      out = style.fog;
      return;
    }
    // hit.material indexes materials unchecked, so every Tracer must report an index within range.
    const Material& m = materials[static_cast<size_t>(hit.material)];
    const float k = style.texelsPerUnit;
    const float u = hit.u * k, v = hit.v * k;
    const SurfaceSample s = m(u, v);
    // Finite differences of the pattern height, taken 0.6 pattern units apart along u and along v.
    const float hu = m(u + 0.6f, v).height - s.height;
    const float hv = m(u, v + 0.6f).height - s.height;
    // Relief: the normal leans away from rising pattern height.
    const float slope = style.bump * k / 0.6f;
    const Vec3 n =
        (hit.normal - hit.tangentU * (hu * slope) - hit.tangentV * (hv * slope)).Normalized();
    const float occlusion = 0.5f + 0.5f * Clamp01(s.height);
    Rgb light = style.ambient * occlusion;
    for (const WorldLight& l : lights) {
      const Vec3 to = l.pos - hit.point;
      const float d = to.Length();
      const float lambert = n.Dot(to * (1.0f / d));
      if (lambert <= 0) continue;
      // The falloff is 1 / (1 + q^2), so the light is at half strength at d = radius.
      const float q = d / l.radius;
      light += l.colour * (lambert / (1.0f + q * q) * (0.7f + 0.3f * occlusion));
    }
    // The surface keeps exp(-t / fogDistance) of its colour; at t = fogDistance this is about
    // 0.37.
    const float fog = std::exp(-hit.t / style.fogDistance);
    out = Mix(style.fog, s.albedo * light, fog);
  });
}

}  // namespace varnok::art
