#pragma once
// A list of blood-burst templates (an asset loaded by resource path, shared by wound areas).
#include <memory>
#include <string>
#include <vector>

namespace vk {

class Reflector;
class Random;

struct BloodPartcilesObject {
    std::vector<std::string> partciles;  // template paths

    // A uniformly random template, or "" when the list is empty.
    std::string GetRandomTemplate(Random& random) const;
    void Reflect(Reflector& r);

    // Cached per path; null (logged) when the asset is missing or malformed.
    static std::shared_ptr<const BloodPartcilesObject> Load(const std::string& resourcePath);
};

}  // namespace vk
