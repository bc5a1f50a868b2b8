/*
 * Builds boxes and planes from rectangular faces on the CPU, then uploads such data into OpenGL
 * buffers tied together by one vertex array. Create fixes the attribute layout for both the
 * vertices and the per-instance records, so shaders and the two structs have to agree with the
 * locations set there. Creating, filling and destroying a mesh all need a current OpenGL context.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace eng {

namespace {

// Appends one rectangular face; `across` runs along the image's rows, `down` along its columns.
void AddFace(MeshData& data, const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& across,
             const glm::vec3& down, float mainPart) {
    // Faces share no vertices, as each needs its own normal and image coordinates. A box's second
    // face starts at 4 and adds indices 4, 1 + 4, 2 + 4 and so on, for 24 vertices and 36 indices
    // in all.
    const auto first = static_cast<uint32_t>(data.vertices.size());
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& uv : corners) {
        glm::vec3 position = centre + (uv.x - 0.5f) * across + (uv.y - 0.5f) * down;
        data.vertices.push_back({position, normal, uv, mainPart});
    }
    // Counter-clockwise seen from outside.
    bool outward = glm::dot(glm::cross(across, down), normal) > 0.0f;
    // Corners 0, 1, 2 turn counter-clockwise when seen from the side across × down points to. If
    // that is against the normal, as for a plane with a negative size.x, the reversed order keeps
    // the face from being culled.
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t reversed[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t index : outward ? order : reversed) data.indices.push_back(first + index);
}

}  // namespace

MeshData MeshData::Box(const glm::vec3& size, const glm::vec3& centre) {
    MeshData data;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x(size.x, 0, 0), y(0, size.y, 0), z(0, 0, size.z);
    // For size (2, 1, 2) at the origin, image corner (0, 0) lands at (-1, 0.5, 1): half of x and
    // half of -z are subtracted from the face's centre.
    AddFace(data, centre + glm::vec3(0, h.y, 0), {0, 1, 0}, x, -z, 1.0f);
    AddFace(data, centre - glm::vec3(0, h.y, 0), {0, -1, 0}, x, z, 0.0f);
    AddFace(data, centre + glm::vec3(0, 0, h.z), {0, 0, 1}, -x, -y, 0.0f);
    AddFace(data, centre - glm::vec3(0, 0, h.z), {0, 0, -1}, x, -y, 0.0f);
    AddFace(data, centre + glm::vec3(h.x, 0, 0), {1, 0, 0}, z, -y, 0.0f);
    AddFace(data, centre - glm::vec3(h.x, 0, 0), {-1, 0, 0}, -z, -y, 0.0f);
    data.closed = true;
    return data;
}

MeshData MeshData::Plane(const glm::vec2& size, const glm::vec3& centre) {
    MeshData data;
    AddFace(data, centre, {0, 1, 0}, {size.x, 0, 0}, {0, 0, -size.y}, 1.0f);
    return data;
}

// Returns null for data without vertices or indices, so callers must check the result.
std::shared_ptr<Mesh> Mesh::Create(const MeshData& data) {
    if (data.vertices.empty() || data.indices.empty()) return nullptr;
    std::shared_ptr<Mesh> mesh(new Mesh());
    static unsigned long serials = 0;
    // Counting starts at 1, which leaves 0 free to mean no mesh.
    mesh->serial_ = ++serials;
    mesh->indexCount_ = static_cast<int>(data.indices.size());
    mesh->closed_ = data.closed;
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    mesh->boundsMin_ = mesh->boundsMax_ = data.vertices.front().position;
    for (const MeshVertex& vertex : data.vertices) {
        mesh->boundsMin_ = glm::min(mesh->boundsMin_, vertex.position);
        mesh->boundsMax_ = glm::max(mesh->boundsMax_, vertex.position);
    }
    glGenVertexArrays(1, &mesh->vertexArray_);
    glBindVertexArray(mesh->vertexArray_);

    glGenBuffers(1, &mesh->vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
    // buffer must still be bound here and the instance buffer further down.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, mainPart));

    glGenBuffers(1, &mesh->indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(),
                 GL_STATIC_DRAW);

    // The buffer has no storage yet; UploadInstances must fill it before an instanced draw.
    glGenBuffers(1, &mesh->instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->instanceBuffer_);
    const auto instanceStride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A matrix attribute takes four locations, one per column: 4 to 7, with column 2 at byte 32.
    // Divisor 1 advances them once per instance instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              (void*)(offsetof(MeshInstance, world) + sizeof(glm::vec4) * column));
        glVertexAttribDivisor(4 + column, 1);
    }
    const size_t offsets[3] = {offsetof(MeshInstance, tint), offsetof(MeshInstance, mainRect),
                               offsetof(MeshInstance, sideRect)};
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 4, GL_FLOAT, GL_FALSE, instanceStride, (void*)offsets[i]);
        glVertexAttribDivisor(8 + i, 1);
    }
    // The vertex array is unbound first because it records the index buffer binding; later index
    // buffer binds then cannot change this mesh.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

void Mesh::UploadInstances(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Growing to twice the need spares reallocations: 1120 bytes (10 instances) reserve 2240,
    // enough for 20. The buffer keeps its name, so the vertex array stays valid. Capacity never
    // shrinks.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

Mesh::~Mesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

}  // namespace eng
