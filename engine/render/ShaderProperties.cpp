/*
 * Keeps shader values in three lists of id and value pairs, one per kind, searched from the front.
 * Setting an id again overwrites it in place, which keeps the order of first setting. The kinds
 * are separate: one id can hold a float and a vector at once, and each Find sees only its own
 * list.
 */
#include "engine/render/ShaderProperties.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine {

namespace {

template <class T, class V>
void Put(std::vector<std::pair<int, T>>& list, int id, V&& value) {
    for (auto& entry : list) {
        if (entry.first == id) {
            entry.second = std::forward<V>(value);
            return;
        }
    }
    list.emplace_back(id, std::forward<V>(value));
}

template <class T>
const T* Lookup(const std::vector<std::pair<int, T>>& list, int id) {
    for (const auto& entry : list) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

}  // namespace

void ShaderProperties::SetFloat(int id, float value) { Put(floats, id, value); }
void ShaderProperties::SetVector(int id, const Vector4& value) { Put(vectors, id, value); }
void ShaderProperties::SetTexture(int id, std::shared_ptr<Texture2D> value) { Put(textures, id, std::move(value)); }

// The pointer leads into the list, so it must be used before the next set, which may move the
// entries.
const float* ShaderProperties::FindFloat(int id) const { return Lookup(floats, id); }
const Vector4* ShaderProperties::FindVector(int id) const { return Lookup(vectors, id); }
const std::shared_ptr<Texture2D>* ShaderProperties::FindTexture(int id) const { return Lookup(textures, id); }

void ShaderProperties::Clear() {
    floats.clear();
    vectors.clear();
    textures.clear();
}

}  // namespace Engine
