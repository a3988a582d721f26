/*
 * Turns a frame's draw items into instanced draws. makeBatches groups the items and lays each
 * group's copies side by side in the instance vector, stateGroupedOrder gives a sequence to draw
 * batches in, and InstanceBuffer uploads the vector and draws from it. A batch refers to its
 * copies by index only, so the vector uploaded has to be the one its batches were appended to.
 */
#include "engine/render/InstanceBatches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "engine/render/GpuMesh.h"

namespace hb::engine {

namespace {

InstanceData instanceOf(const DrawItem& item) {
    InstanceData d{};
    std::memcpy(d.model, glm::value_ptr(item.model), sizeof d.model);
    // The inverse transpose keeps normals square to their surface under uneven scale: stretching x
    // by 2 halves a normal's x.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    std::memcpy(d.normalMatrix, glm::value_ptr(normal), sizeof d.normalMatrix);
    std::memcpy(d.color, glm::value_ptr(item.color), sizeof d.color);
    d.scaleUnlit[0] = item.scale.x;
    d.scaleUnlit[1] = item.scale.y;
    d.scaleUnlit[2] = item.scale.z;
    d.scaleUnlit[3] = item.unlit ? 1.0f : 0.0f;
    d.emissive[0] = item.emissive.r;
    d.emissive[1] = item.emissive.g;
    d.emissive[2] = item.emissive.b;
    return d;
}

bool mirrors(const DrawItem& item) { return glm::determinant(glm::mat3(item.model)) < 0; }

}  // namespace

std::vector<Batch> makeBatches(const std::vector<DrawItem>& items, bool keepOrder,
                               std::vector<InstanceData>& instances) {
    // Skinned copies each carry their own bones, so their key never matches another's.
    using Key = std::tuple<const GpuMesh*, int, bool, const GpuTexture*, bool, int>;
    std::vector<std::pair<Key, std::vector<const DrawItem*>>> runs;
    std::map<Key, std::size_t> runOf;  // when merging: the run each key goes to
    for (const DrawItem& item : items) {
        const Key key{item.mesh, item.pattern, mirrors(item), item.texture, item.decal, item.bones};
        // An index equal to runs.size() means a new run is needed. For items of kinds A A B A,
        // merging gives runs of 3 and 1, while keeping the order gives 2, 1 and 1.
        std::size_t at = runs.size();
        if (keepOrder) {
            if (!runs.empty() && runs.back().first == key) at = runs.size() - 1;
        } else {
            at = runOf.try_emplace(key, runs.size()).first->second;
        }
        if (at == runs.size()) runs.push_back({key, {}});
        runs[at].second.push_back(&item);
    }

    std::vector<Batch> batches;
    batches.reserve(runs.size());
    for (const auto& [key, members] : runs) {
        Batch batch;
        std::tie(batch.mesh, batch.pattern, batch.mirrored, batch.texture, batch.decal, batch.bones) = key;
        // The vector may already hold copies from an earlier call, so first is counted from its
        // current size.
        batch.first = static_cast<int>(instances.size());
        batch.count = static_cast<int>(members.size());
        batch.order = members.front()->order;
        for (const DrawItem* item : members) instances.push_back(instanceOf(*item));
        batches.push_back(batch);
    }
    return batches;
}

std::vector<std::size_t> stateGroupedOrder(const std::vector<Batch>& batches) {
    constexpr float kFirstBand = 10;
    auto band = [](float order) {
        // Bands double in depth: below 10 is band 0, 10 to 20 band 1, 20 to 40 band 2. An order of
        // 35 gives log2(3.5), about 1.8, floored to 1, plus 1.
        return order < kFirstBand ? 0 : 1 + static_cast<int>(std::floor(std::log2(order / kFirstBand)));
    };
    // What picks the program (bones, texture, pattern), then the texture itself.
    auto state = [&](const Batch& b) {
        return std::make_tuple(band(b.order), b.bones >= 0, b.texture != nullptr, b.pattern,
                               reinterpret_cast<std::uintptr_t>(b.texture));
    };
    std::vector<std::size_t> order(batches.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so batches with equal state keep the order they came in.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return state(batches[a]) < state(batches[b]); });
    return order;
}

InstanceBuffer::~InstanceBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::upload(const std::vector<InstanceData>& instances) {
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::draw(const Batch& batch) const {
    if (!batch.mesh || batch.mesh->empty() || batch.count <= 0) return;
    batch.mesh->bind();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The instanced draw counts its copies from 0, so the batch's start goes into the attribute
    // pointers instead. They are set on each draw because another batch of the same mesh leaves
    // its own in the vertex array. InstanceData is 37 floats, 148 bytes: first = 10 starts at byte
    // 1480.
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(InstanceData);
    // A matrix takes one attribute location per column: normalMatrix fills 7, 8 and 9, its last
    // column 24 bytes in.
    auto columns = [&](GLuint location, int count, int size, std::size_t offset) {
        for (int i = 0; i < count; ++i) {
            const GLuint at = location + static_cast<GLuint>(i);
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + offset + static_cast<std::size_t>(i * size) * sizeof(float)));  // NOLINT
            glVertexAttribDivisor(at, 1);
        }
    };
    columns(3, 4, 4, offsetof(InstanceData, model));
    columns(7, 3, 3, offsetof(InstanceData, normalMatrix));
    columns(10, 1, 4, offsetof(InstanceData, color));
    columns(11, 1, 4, offsetof(InstanceData, scaleUnlit));
    columns(12, 1, 4, offsetof(InstanceData, emissive));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    batch.mesh->drawBound(batch.count);
}

}  // namespace hb::engine
