// Camera projection and screen mapping.
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// Maps between world space and the screen for a perspective camera placed by its object's
// transform, and lists the cameras to draw. The projection matrix and both point mappings share
// aspect(), which reads the current screen size on each call, so a resize shows at once. The two
// point mappings work without the matrices, scaling by the view's half extents at the point's
// depth.
float Camera::aspect() const {
    const Input& screen = input();
    return screen.screenHeight() > 0 ? static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight())
                                     : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), nearClip, farClip);
}

Mat4 Camera::viewMatrix() const {
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screenPoint) const {
    const Input& screen = input();
    // Half the view's height at that depth: 60 degrees at z = 10 gives 10 * tan(30°), about 5.77.
    const float halfHeight = screenPoint.z * std::tan(fieldOfView * kDegToRad * 0.5f);
    const float halfWidth = halfHeight * aspect();
    // Pixels become -1..1, so x = 960 on a 1920 wide screen gives 0; the max keeps a zero-sized
    // screen from dividing by zero.
    const float ndcX = 2.0f * screenPoint.x / static_cast<float>(std::max(1, screen.screenWidth())) - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / static_cast<float>(std::max(1, screen.screenHeight())) - 1.0f;
    const Vec3 local(ndcX * halfWidth, ndcY * halfHeight, screenPoint.z);
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToScreenPoint(const Vec3& worldPoint) const {
    const Input& screen = input();
    const Vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    // In the camera's own plane the half extents shrink to nothing and the divisions below would
    // blow up.
    if (std::abs(local.z) < kEpsilon) return Vec3(0.0f, 0.0f, local.z);
    // Behind the camera this is negative, which mirrors x and y; callers can tell by the negative
    // z returned.
    const float halfHeight = local.z * std::tan(fieldOfView * kDegToRad * 0.5f);
    const float halfWidth = halfHeight * aspect();
    const float ndcX = local.x / halfWidth;
    const float ndcY = local.y / halfHeight;
    return Vec3((ndcX + 1.0f) * 0.5f * static_cast<float>(screen.screenWidth()),
                (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.screenHeight()), local.z);
}

std::vector<Camera*> Camera::inRenderOrder(const Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.findComponents<Camera>()) {
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    // Must stay a stable sort: cameras of equal depth keep the scene's order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace tl
