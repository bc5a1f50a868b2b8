#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

// One corner of a mesh triangle. `mainPart` is 1 where the material's main rectangle applies (a
// tile's face) and 0 where its side rectangle applies.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    float mainPart = 1.0f;
};

// Geometry on the CPU side, before upload.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Every edge shared by two faces, so from any side only the faces turned towards the viewer
    // can be nearest. Boxes are closed; planes are not.
    bool closed = false;

    // A box of the given size around `centre`: the top (+Y) face carries the main rectangle, with the
    // image's top edge towards +Z; the other five faces carry the side rectangle.
    static MeshData Box(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f));
    // A flat rectangle in the XZ plane facing +Y, main rectangle, image top towards +Z.
    static MeshData Plane(const glm::vec2& size, const glm::vec3& centre = glm::vec3(0.0f));
};

// An uploaded mesh: vertex array, buffers, and the per-instance buffer the batched passes fill.
class Mesh {
  public:
    static std::shared_ptr<Mesh> Create(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    unsigned VertexArray() const { return vertexArray_; }
    int IndexCount() const { return indexCount_; }
    // Unique for the life of the program, unlike the address, which a later mesh may reuse.
    unsigned long Serial() const { return serial_; }
    bool IsClosed() const { return closed_; }
    const glm::vec3& BoundsMin() const { return boundsMin_; }
    const glm::vec3& BoundsMax() const { return boundsMax_; }
    // Replaces the instance buffer's contents; see MeshInstance for the layout.
    void UploadInstances(const void* data, size_t bytes);

  private:
    Mesh() = default;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    int indexCount_ = 0;
    unsigned long serial_ = 0;
    bool closed_ = false;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

// The per-instance record of the batched 3D pass.
struct MeshInstance {
    glm::mat4 world;
    glm::vec4 tint;
    glm::vec4 mainRect;
    glm::vec4 sideRect;
};

}  // namespace eng
