// "GunSelection": the gun shop, with the seven rifle models turning over the hills.
#pragma once

namespace tl {

class Scene;

void buildGunSelection(Scene& scene);

}  // namespace tl
