#pragma once

#include <cstdint>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/render/MS_VERTEX.h"

namespace MRV {

// A view of a vertex list and a 16-bit index list with the operations that
// move, scale, turn and colour the vertices. It does not own arrays it was
// given; an array it allocated itself it frees on release, on the next
// allocation and when it is destroyed. Copies are views that own nothing.
struct MS_MESH_DATA {
  MS_VERTEX* vertices = nullptr;
  int vertexCount = 0;
  unsigned short* indices = nullptr;
  int indexCount = 0;

  MS_MESH_DATA() = default;
  MS_MESH_DATA(MS_VERTEX* vertexArray, int vertexTotal, unsigned short* indexArray, int indexTotal)
      : vertices(vertexArray), vertexCount(vertexTotal), indices(indexArray), indexCount(indexTotal) {}
  MS_MESH_DATA(const MS_MESH_DATA& other);
  MS_MESH_DATA& operator=(const MS_MESH_DATA& other);
  ~MS_MESH_DATA();

  void fSetVertices(MS_VERTEX* vertexArray, int count);
  void fSetIndices(unsigned short* indexArray, int count);
  int fGetVertexCount() const { return vertexCount; }
  int fGetIndexCount() const { return indexCount; }
  // Null outside 0 .. vertexCount - 1.
  MS_VERTEX* fGetVertex(int i) const;
  bool fIsEmpty() const { return vertices == nullptr; }

  void fTranslate(float dx, float dy, float dz);
  void fScale(float cx, float cy, float cz, float sx, float sy, float sz);
  // About the origin: z first, then x, then y; zero angles are skipped.
  void fRotate(float ax, float ay, float az);
  void fMoveUV(float du, float dv);
  void fScaleUV(float cu, float cv, float su, float sv);
  void fRotateUV(float angle, float cu, float cv);
  void fSetColor(uint32_t argb);
  uint32_t fGetColor() const;
  // Pivot, scale, rotation about z, then position, applied to every vertex.
  void fApplyTransform(const MS_TRANSFORM3& transform);
  // Makes this list an owned deep copy of the other's vertices (indices are
  // shared, since they are never allocated here).
  void fCopyFrom(const MS_MESH_DATA& other);

  // Frees an array allocated here and allocates n white vertices.
  void fAllocate(int n);
  // Copies vertex 0 over the last vertex.
  void fCloseStrip();
  void fRelease();

 private:
  bool ownsVertices = false;
};

}  // namespace MRV
