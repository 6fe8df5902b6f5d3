/*
 * Draws a mesh through the global renderer `mcRENDERER`, and does nothing when there is none. The
 * draw calls differ only in how the world matrix is set before the vertices, texture, key and
 * indices are submitted: the mesh's own transform, one combined from its parent chain, whatever
 * the renderer already holds, or applied by the device. Placement setters pass through to the
 * transform and do nothing when the mesh has none.
 */
#include "engine/render/MC_MESH.h"

#include "engine/render/MC_RENDERER.h"

namespace MRV {

// Vertices are allocated before the indices are set; the index array is kept by pointer, so it
// must outlive the mesh.
MC_MESH::MC_MESH(int n, MC_TEXTURE* meshTexture, MS_TRANSFORM3* meshTransform, unsigned short* indexArray,
                 int indexTotal)
    : texture(meshTexture), transform(meshTransform) {
  fAllocate(n);
  fSetIndices(indexArray, indexTotal);
}

MC_MESH::MC_MESH(MS_VERTEX* vertexArray, int n, MC_TEXTURE* meshTexture, MS_TRANSFORM3* meshTransform,
                 unsigned short* indexArray, int indexTotal)
    : MS_MESH_DATA(vertexArray, n, indexArray, indexTotal), texture(meshTexture), transform(meshTransform) {}

int MC_MESH::fSetTexture(MC_TEXTURE* newTexture) {
  // A mesh without vertices keeps its old texture and key untouched.
  if (!vertices) return -1;
  texture = newTexture;
  key.fSet(MS_RENDER_STATE::TEXTURED, newTexture != nullptr);
  return 1;
}

void MC_MESH::fSetColor(uint32_t argb) { MS_MESH_DATA::fSetColor(argb); }

void MC_MESH::fSetVertexColor(int i, uint32_t argb) {
  if (MS_VERTEX* v = fGetVertex(i)) v->fSetColor(argb);
}

void MC_MESH::fSetPosition(float x, float y, float z) {
  if (transform) transform->fSetPosition(x, y, z);
}

void MC_MESH::fSetScale(float sx, float sy, float sz) {
  if (transform) transform->fSetScale(sx, sy == 0.0f ? sx : sy, sz);
}

void MC_MESH::fSetRotationZ(float angle) {
  if (transform) transform->fSetRotationZ(angle);
}

MS_TRANSFORM3* MC_MESH::fSetTransform(MS_TRANSFORM3* newTransform) {
  // Null leaves the current transform in place.
  if (!newTransform) return nullptr;
  MS_TRANSFORM3* previous = transform;
  transform = newTransform;
  return previous;
}

void MC_MESH::fSetTransform(const MS_TRANSFORM3& source) {
  // A mesh without a transform gets a new one here; nothing in this file deletes it.
  if (!transform) transform = new MS_TRANSFORM3();
  // The mesh's own parent is saved and put back, so copying the source does not take over the
  // source's parent.
  MS_TRANSFORM3* parent = transform->parent;
  *transform = source;
  transform->parent = parent;
}

void MC_MESH::fDraw() {
  if (!mcRENDERER) return;
  if (transform) mcRENDERER->fSetWorldTransform(transform);
  mcRENDERER->fSubmit(vertices, texture, &key, vertexCount, indices, indexCount);
}

void MC_MESH::fDrawWorld() {
  if (!mcRENDERER) return;
  if (transform) {
    // The combined transform is built fresh each draw into a local, so the mesh's own transform is
    // not changed.
    MS_TRANSFORM3 world = transform->fGetWorld(false, false, false);
    mcRENDERER->fSetWorldTransform(&world);
  }
  mcRENDERER->fSubmit(vertices, texture, &key, vertexCount, indices, indexCount);
}

void MC_MESH::fDrawRaw() {
  if (mcRENDERER) mcRENDERER->fSubmit(vertices, texture, &key, vertexCount, indices, indexCount);
}

void MC_MESH::fDrawWithDevice() {
  if (!mcRENDERER) return;
  if (transform) mcRENDERER->fSetWorldTransform(transform);
  mcRENDERER->fDrawWithDeviceTransform(vertices, texture, &key, vertexCount, indices, indexCount);
}

void MC_MESH::fDrawAt(float x, float y, float angle, float sx, float sy) {
  if (!transform) return;
  // After the draw, only position x/y, rotation and scale x/y get their saved values back;
  // position z is left at 0 and scale z at 1 whatever they were before.
  MS_TRANSFORM3 saved = *transform;
  transform->fSetPosition(x, y, 0.0f);
  transform->fSetRotation(0.0f, 0.0f, angle);
  transform->fSetScale(sx, sy == 0.0f ? sx : sy, 1.0f);
  fDraw();
  transform->position.x = saved.position.x;
  transform->position.y = saved.position.y;
  transform->position.z = 0.0f;
  transform->rotation = saved.rotation;
  transform->scale.x = saved.scale.x;
  transform->scale.y = saved.scale.y;
  transform->scale.z = 1.0f;
}

}  // namespace MRV
