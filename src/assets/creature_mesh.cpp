// Distances to round cones, ellipsoids and rounded boxes, a smooth union, surface nets and paint from the parts.
#include "assets/creature_mesh.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_simplify.hpp"

namespace tl {

namespace {

/// Polynomial smooth minimum: exactly min(a, b) once they differ by `k` or more.
float smoothMin(float a, float b, float k) {
    if (k <= 0.0f) return std::min(a, b);
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

/// A capsule whose radius runs from r1 at x = a to r2 at x = b, on the x axis.
float roundCone(const Vec3& p, float a, float b, float r1, float r2) {
    const float l = b - a;
    if (l <= 1e-6f || std::fabs(r1 - r2) >= l) {
        // One end's ball holds the other: just the bigger ball.
        return r1 >= r2 ? glm::length(p - Vec3(a, 0, 0)) - r1 : glm::length(p - Vec3(b, 0, 0)) - r2;
    }
    // In the plane through the axis: the side is the line touching both end circles.
    const Vec2 q(p.x - a, std::sqrt(p.y * p.y + p.z * p.z));
    const float s = (r1 - r2) / l;
    const float c = std::sqrt(1.0f - s * s);
    const float along = q.x * c - q.y * s;  // 0 where the side meets the first circle, l·c the second
    if (along < 0.0f) return glm::length(q) - r1;
    if (along > l * c) return glm::length(q - Vec2(l, 0.0f)) - r2;
    return q.x * s + q.y * c - r1;
}

/// A bound on the distance to an ellipsoid of semi-axes `r` about the origin.
float ellipsoid(const Vec3& p, const Vec3& r) {
    const float k0 = glm::length(p / r);
    const float k1 = glm::length(p / (r * r));
    if (k1 <= 1e-9f) return -std::min(r.x, std::min(r.y, r.z));
    return k0 * (k0 - 1.0f) / k1;
}

float roundedBox(const Vec3& p, const Vec3& half, float round) {
    const Vec3 q = glm::abs(p) - (half - Vec3(round));
    return glm::length(glm::max(q, Vec3(0.0f))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - round;
}

Vec4 colorOf(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }

/// Removes the pieces of a few cells that the grid leaves where a cone narrows below a cell (at the
/// tip of an ear or a tine): specks apart from the body. Anything bigger stays, and shows.
void dropCrumbs(Mesh& mesh) {
    std::vector<std::uint32_t> root(mesh.vertices.size());
    for (size_t i = 0; i < root.size(); ++i) root[i] = static_cast<std::uint32_t>(i);
    const auto find = [&](std::uint32_t v) {
        while (root[v] != v) v = root[v] = root[root[v]];
        return v;
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        root[find(mesh.indices[t + 1])] = find(mesh.indices[t]);
        root[find(mesh.indices[t + 2])] = find(mesh.indices[t]);
    }
    std::vector<int> size(mesh.vertices.size(), 0);
    for (size_t i = 0; i < root.size(); ++i) ++size[find(static_cast<std::uint32_t>(i))];
    const int crumb = std::max(12, static_cast<int>(mesh.vertices.size() / 200));
    std::vector<std::uint32_t> kept;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (size[find(mesh.indices[t])] < crumb) continue;
        kept.insert(kept.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    }
    std::vector<int> remap(mesh.vertices.size(), -1);
    std::vector<Vec3> vertices;
    for (std::uint32_t& index : kept) {
        if (remap[index] < 0) {
            remap[index] = static_cast<int>(vertices.size());
            vertices.push_back(mesh.vertices[index]);
        }
        index = static_cast<std::uint32_t>(remap[index]);
    }
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(kept);
}

}  // namespace

CreatureField::CreatureField(const CreatureDescription& d) : blend_(d.blend) {
    std::vector<int> parents;
    for (const CreatureJoint& joint : d.joints) {
        int parent = -1;
        for (size_t i = 0; i < parents.size(); ++i) {
            if (d.joints[i].name == joint.parent) parent = static_cast<int>(i);
        }
        parents.push_back(parent);
        rest_.push_back((parent < 0 ? Vec3(0.0f) : rest_[static_cast<size_t>(parent)]) + joint.pivot);
    }
    const auto add = [&](int joint, PartShape shape, const Vec3& from, const Vec3& to, float radius, float tipRadius,
                         const Color& color, const Color& under, float flat) {
        Part part;
        part.joint = joint;
        part.shape = shape;
        const Vec3 base = joint < 0 ? Vec3(0.0f) : rest_[static_cast<size_t>(joint)];
        part.start = base + from;
        const Vec3 line = to - from;
        part.length = glm::length(line);
        part.along = part.length > 1e-6f ? line / part.length : axis::forward;
        // Across the line, `up` follows the joint's up as closely as the line allows.
        Vec3 up = axis::up - part.along * glm::dot(axis::up, part.along);
        if (glm::length(up) < 0.2f) up = axis::forward - part.along * glm::dot(axis::forward, part.along);
        part.up = glm::normalize(up);
        part.side = glm::cross(part.along, part.up);
        part.radius = std::max(radius, 0.002f);
        const float narrowest = shape == PartShape::cone ? 0.004f : 0.002f;
        part.tipRadius = tipRadius >= 0.0f ? std::max(tipRadius, narrowest)
                                           : (shape == PartShape::cone ? narrowest : part.radius);
        part.flat = std::clamp(flat, 0.05f, 1.0f);
        part.color = colorOf(color);
        part.under = colorOf(under);
        part.center = part.start + part.along * (part.length * 0.5f);
        part.reach = part.length * 0.5f + std::max(part.radius, part.tipRadius) * 1.8f;
        // A cone narrows to nothing anyway; what the grid must resolve is its base.
        const float narrow = shape == PartShape::cone ? part.radius : std::min(part.radius, part.tipRadius);
        thinnest_ = std::min(thinnest_, narrow * part.flat);
        parts_.push_back(part);
    };
    for (size_t j = 0; j < d.joints.size(); ++j) {
        const CreatureJoint& joint = d.joints[j];
        add(static_cast<int>(j), joint.shape, Vec3(0.0f), joint.tip, joint.radius, joint.tipRadius, joint.color,
            joint.under, 1.0f);
    }
    for (const CreatureShape& shape : d.shapes) {
        int joint = -1;
        for (size_t j = 0; j < d.joints.size(); ++j) {
            if (d.joints[j].name == shape.joint) joint = static_cast<int>(j);
        }
        if (joint < 0) continue;
        add(joint, shape.shape, shape.from, shape.to, shape.radius, shape.tipRadius, shape.color, shape.under,
            shape.flat);
    }
    if (!parts_.empty()) {
        bounds_ = {parts_[0].start, parts_[0].start};
        for (const Part& part : parts_) {
            const Vec3 end = part.start + part.along * part.length;
            const float thick = std::max(part.radius, part.tipRadius) + blend_;
            bounds_.min = glm::min(bounds_.min, glm::min(part.start, end) - Vec3(thick));
            bounds_.max = glm::max(bounds_.max, glm::max(part.start, end) + Vec3(thick));
        }
    }
    focusEverywhere();
}

void CreatureField::focusEverywhere() {
    focused_.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) focused_[i] = static_cast<int>(i);
}

float CreatureField::partDistance(const Part& part, const Vec3& p) const {
    const Vec3 q = p - part.start;
    // Flattening stretches the across-up distance; scaling back by `flat` keeps a lower bound.
    const Vec3 local(glm::dot(q, part.along), glm::dot(q, part.up) / part.flat, glm::dot(q, part.side));
    float d = 0.0f;
    const float l = part.length;
    switch (part.shape) {
        case PartShape::capsule:
        case PartShape::cone: {
            const float a = std::min(part.radius, l * 0.5f);
            const float b = std::max(l - part.tipRadius, a);
            d = roundCone(local, a, b, part.radius, part.tipRadius);
            break;
        }
        case PartShape::ellipsoid:
            d = ellipsoid(local - Vec3(l * 0.5f, 0.0f, 0.0f), Vec3(std::max(l * 0.5f, 0.01f), part.radius, part.radius));
            break;
        case PartShape::sphere: d = glm::length(local - Vec3(l * 0.5f, 0.0f, 0.0f)) - part.radius; break;
        case PartShape::box: {
            const Vec3 half(std::max(l * 0.5f, 0.01f), part.radius, part.radius);
            d = roundedBox(local - Vec3(l * 0.5f, 0.0f, 0.0f), half, std::min(half.x, part.radius) * 0.45f);
            break;
        }
    }
    return d * part.flat;
}

float CreatureField::distance(const Vec3& p) const {
    float d = 1e9f;
    for (int i : focused_) d = smoothMin(d, partDistance(parts_[static_cast<size_t>(i)], p), blend_);
    return d;
}

void CreatureField::focus(const Vec3& center, float radius) {
    // Near: the best part's distance at the centre plus the radius bounds the field's distance anywhere
    // inside; a part that stays a blend width further than that everywhere inside cannot change it.
    float nearest = 1e9f;
    for (const Part& part : parts_) nearest = std::min(nearest, partDistance(part, center));
    const float cut = nearest + radius + blend_;
    focused_.clear();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        const float least = glm::length(center - part.center) - part.reach - radius;
        if (least < cut) focused_.push_back(static_cast<int>(i));
    }
}

Vec3 CreatureField::gradient(const Vec3& p) const {
    const float e = std::max(thinnest_ * 0.1f, 1e-4f);
    const Vec3 g(distance(p + Vec3(e, 0, 0)) - distance(p - Vec3(e, 0, 0)),
                 distance(p + Vec3(0, e, 0)) - distance(p - Vec3(0, e, 0)),
                 distance(p + Vec3(0, 0, e)) - distance(p - Vec3(0, 0, e)));
    const float length = glm::length(g);
    return length > 1e-12f ? g / length : axis::up;
}

void CreatureField::paint(const Vec3& p, Vec4& color, std::array<std::uint8_t, 4>& joints, Vec4& weights) const {
    std::vector<float> d(parts_.size());
    float nearest = 1e9f;
    for (size_t i = 0; i < parts_.size(); ++i) {
        d[i] = partDistance(parts_[i], p);
        nearest = std::min(nearest, d[i]);
    }
    // Colours meet sharply, bones softly: a leg bends the body's surface near the hip, not its colour.
    const float colorWidth = std::max(blend_ * 0.15f, 1e-4f);
    const float boneWidth = std::max(blend_ * 0.45f, 1e-4f);
    Vec4 paint(0.0f);
    float paintSum = 0.0f;
    std::vector<float> perJoint(rest_.size(), 0.0f);
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        const float wc = std::exp(-(d[i] - nearest) / colorWidth);
        Vec4 c = part.color;
        if (part.under.w > 0.0f) {
            // Below the part's middle the underside colour takes over.
            const float below = -glm::dot(p - part.start, part.up) / std::max(part.radius * part.flat, 1e-4f);
            const float t = std::clamp((below - 0.15f) / 0.45f, 0.0f, 1.0f);
            c = glm::mix(c, part.under, t * t * (3.0f - 2.0f * t));
        }
        paint += c * wc;
        paintSum += wc;
        // The shader holds a fixed number of bones; parts of joints past them ride on the root joint.
        const size_t joint = part.joint < SkinnedMesh::kMaxJoints ? static_cast<size_t>(part.joint) : 0;
        perJoint[joint] += std::exp(-(d[i] - nearest) / boneWidth);
    }
    color = paintSum > 0.0f ? paint / paintSum : Vec4(1.0f);
    color.w = 1.0f;
    joints = {0, 0, 0, 0};
    weights = Vec4(0.0f);
    for (int slot = 0; slot < 4; ++slot) {
        int best = -1;
        for (size_t j = 0; j < perJoint.size(); ++j) {
            if (perJoint[j] > 0.0f && (best < 0 || perJoint[j] > perJoint[static_cast<size_t>(best)])) best = static_cast<int>(j);
        }
        if (best < 0) break;
        joints[static_cast<size_t>(slot)] = static_cast<std::uint8_t>(best);
        weights[slot] = perJoint[static_cast<size_t>(best)];
        perJoint[static_cast<size_t>(best)] = 0.0f;
    }
    // Weights too small to see would only cost the skinning; what is left shares their part.
    for (int slot = 0; slot < 4; ++slot) {
        if (weights[slot] < 0.02f * weights[0]) weights[slot] = 0.0f;
    }
    const float sum = weights.x + weights.y + weights.z + weights.w;
    if (sum > 0.0f) {
        weights /= sum;
    } else {
        weights = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

SkinnedMesh meshCreature(const CreatureDescription& description) {
    SkinnedMesh out;
    CreatureField field(description);
    const Bounds box = field.bounds();
    const float extent = std::max(box.size().x, std::max(box.size().y, box.size().z));
    if (extent <= 0.0f) return out;
    // Fine enough for the thinnest part (antlers, ears), coarse enough to mesh in milliseconds.
    const float cell = std::clamp(field.thinnest() * 0.9f, extent / 140.0f, extent / 56.0f);
    out.surface = meshSurface(field, box, cell);
    dropCrumbs(out.surface);
    field.focusEverywhere();
    simplifyMesh(out.surface, description.triangles);
    out.surface.name = description.kind;
    // Onto the true surface, which simplifying cut corners off; where that would fold a triangle over
    // (across a thin part's rim), its corners stay where they were.
    std::vector<Vec3>& vertices = out.surface.vertices;
    const std::vector<Vec3> before = vertices;
    for (Vec3& v : vertices) {
        for (int step = 0; step < 2; ++step) v -= field.gradient(v) * field.distance(v);
    }
    const std::vector<std::uint32_t>& indices = out.surface.indices;
    for (int pass = 0; pass < 4; ++pass) {
        bool reverted = false;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            const Vec3 was = glm::cross(before[b] - before[a], before[c] - before[a]);
            const Vec3 now = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            const Vec3 out = field.gradient((vertices[a] + vertices[b] + vertices[c]) / 3.0f);
            if (glm::dot(was, now) > 0.0f && glm::dot(now, out) > 0.0f) continue;
            for (std::uint32_t v : {a, b, c}) {
                reverted = reverted || vertices[v] != before[v];
                vertices[v] = before[v];
            }
        }
        if (!reverted) break;
    }
    const size_t n = out.surface.vertices.size();
    out.surface.normals.resize(n);
    out.colors.resize(n);
    out.joints.resize(n);
    out.weights.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& v = out.surface.vertices[i];
        out.surface.normals[i] = field.gradient(v);
        field.paint(v, out.colors[i], out.joints[i], out.weights[i]);
    }
    out.farIndices = coarserIndices(out.surface, description.triangles / 4);
    for (const Vec3& rest : field.restPlaces()) out.inverseBind.push_back(glm::translate(Mat4(1.0f), -rest));
    return out;
}

}  // namespace tl
