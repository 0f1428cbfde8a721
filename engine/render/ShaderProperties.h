#pragma once
// Named shader values: floats, vectors (colours are stored as vectors) and textures, keyed
// by property id. Materials, per-renderer property blocks and the global values use it.

#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Texture2D;

class ShaderProperties {
public:
    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetTexture(int id, std::shared_ptr<Texture2D> value);

    // A pointer to the value, none when it is not set here.
    const float* FindFloat(int id) const;
    const Vector4* FindVector(int id) const;
    const std::shared_ptr<Texture2D>* FindTexture(int id) const;
    bool Has(int id) const { return FindFloat(id) != nullptr || FindVector(id) != nullptr || FindTexture(id) != nullptr; }

    bool Empty() const { return floats.empty() && vectors.empty() && textures.empty(); }
    void Clear();

    // In the order the values were first set.
    const std::vector<std::pair<int, float>>& Floats() const { return floats; }
    const std::vector<std::pair<int, Vector4>>& Vectors() const { return vectors; }
    const std::vector<std::pair<int, std::shared_ptr<Texture2D>>>& Textures() const { return textures; }

private:
    std::vector<std::pair<int, float>> floats;
    std::vector<std::pair<int, Vector4>> vectors;
    std::vector<std::pair<int, std::shared_ptr<Texture2D>>> textures;
};

}  // namespace Engine
