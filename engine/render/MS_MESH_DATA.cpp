/*
 * Edits the vertices in place: each transform loops over the list only while vertices is non-null,
 * so an empty or released mesh is left untouched. Ownership rests on ownsVertices, which only
 * fAllocate sets. Copies, fSetVertices and the array constructor leave it false, and fRelease
 * frees only when it is true.
 */
#include "engine/render/MS_MESH_DATA.h"

#include <cmath>

namespace MRV {

// ownsVertices keeps its default false, so the copy shares the other's arrays and never frees
// them.
MS_MESH_DATA::MS_MESH_DATA(const MS_MESH_DATA& other)
    : vertices(other.vertices),
      vertexCount(other.vertexCount),
      indices(other.indices),
      indexCount(other.indexCount) {}

MS_MESH_DATA& MS_MESH_DATA::operator=(const MS_MESH_DATA& other) {
  if (this == &other) return *this;
  // An owned array is freed before the other's pointers are taken; the result again owns nothing.
  fRelease();
  vertices = other.vertices;
  vertexCount = other.vertexCount;
  indices = other.indices;
  indexCount = other.indexCount;
  return *this;
}

MS_MESH_DATA::~MS_MESH_DATA() { fRelease(); }

void MS_MESH_DATA::fSetVertices(MS_VERTEX* vertexArray, int count) {
  // Setting the same array again keeps its ownership and only changes the count; a different array
  // frees an owned one first.
  if (vertexArray != vertices) fRelease();
  vertices = vertexArray;
  vertexCount = count;
}

void MS_MESH_DATA::fSetIndices(unsigned short* indexArray, int count) {
  // Indices are never freed here, so the old index array is simply forgotten.
  indices = indexArray;
  indexCount = count;
}

MS_VERTEX* MS_MESH_DATA::fGetVertex(int i) const {
  if (!vertices || i < 0 || i >= vertexCount) return nullptr;
  return &vertices[i];
}

void MS_MESH_DATA::fTranslate(float dx, float dy, float dz) {
  for (int i = 0; i < vertexCount && vertices; ++i) {
    vertices[i].x += dx;
    vertices[i].y += dy;
    vertices[i].z += dz;
  }
}

void MS_MESH_DATA::fScale(float cx, float cy, float cz, float sx, float sy, float sz) {
  for (int i = 0; i < vertexCount && vertices; ++i) {
    MS_VERTEX& v = vertices[i];
    // Each coordinate moves away from the centre by its factor: with cx 1 and sx 2, an x of 3
    // becomes 1 + 2 × 2 = 5.
    v.x = cx + sx * (v.x - cx);
    v.y = cy + sy * (v.y - cy);
    v.z = cz + sz * (v.z - cz);
  }
}

namespace {

// Turns every vertex by an angle in the plane of two of its coordinates.
void fTurnInPlane(MS_VERTEX* vertices, int count, float angle, float MS_VERTEX::*first,
                  float MS_VERTEX::*second) {
  if (angle == 0.0f) return;
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < count; ++i) {
    MS_VERTEX& v = vertices[i];
    // Turns (first, second) counter-clockwise by the angle: at a quarter turn, (1, 0) becomes (0,
    // 1).
    const float a = v.*first * c - v.*second * s;
    const float b = v.*first * s + v.*second * c;
    v.*first = a;
    v.*second = b;
  }
}

}  // namespace

void MS_MESH_DATA::fRotate(float ax, float ay, float az) {
  if (!vertices) return;
  fTurnInPlane(vertices, vertexCount, az, &MS_VERTEX::x, &MS_VERTEX::y);
  // z is passed as the first coordinate, so a positive ax turns z toward y.
  fTurnInPlane(vertices, vertexCount, ax, &MS_VERTEX::z, &MS_VERTEX::y);
  // x is the first coordinate here, so a positive ay turns x toward z.
  fTurnInPlane(vertices, vertexCount, ay, &MS_VERTEX::x, &MS_VERTEX::z);
}

void MS_MESH_DATA::fMoveUV(float du, float dv) {
  for (int i = 0; i < vertexCount && vertices; ++i) {
    vertices[i].u += du;
    vertices[i].v += dv;
  }
}

void MS_MESH_DATA::fScaleUV(float cu, float cv, float su, float sv) {
  for (int i = 0; i < vertexCount && vertices; ++i) {
    vertices[i].u = cu + su * (vertices[i].u - cu);
    vertices[i].v = cv + sv * (vertices[i].v - cv);
  }
}

void MS_MESH_DATA::fRotateUV(float angle, float cu, float cv) {
  // The same turn as in fTurnInPlane, but about (cu, cv); a zero angle is skipped.
  if (angle == 0.0f || !vertices) return;
  float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < vertexCount; ++i) {
    float du = vertices[i].u - cu, dv = vertices[i].v - cv;
    vertices[i].u = cu + du * c - dv * s;
    vertices[i].v = cv + du * s + dv * c;
  }
}

void MS_MESH_DATA::fSetColor(uint32_t argb) {
  for (int i = 0; i < vertexCount && vertices; ++i) vertices[i].fSetColor(argb);
}

// The first vertex stands for the whole mesh; an empty or released mesh gives 0.
uint32_t MS_MESH_DATA::fGetColor() const { return vertices && vertexCount > 0 ? vertices[0].fGetColor() : 0; }

void MS_MESH_DATA::fApplyTransform(const MS_TRANSFORM3& t) {
  // The pivot is moved to the origin first, so scaling and turning happen about it; the position
  // is added last.
  fTranslate(-t.pivot.x, -t.pivot.y, -t.pivot.z);
  fScale(0, 0, 0, t.scale.x, t.scale.y, t.scale.z);
  fRotate(t.rotation.x, t.rotation.y, t.rotation.z);
  fTranslate(t.position.x, t.position.y, t.position.z);
}

void MS_MESH_DATA::fCopyFrom(const MS_MESH_DATA& other) {
  if (&other == this) return;
  // The fresh white vertices are then overwritten; if the other has no array, they stay white with
  // the other's count.
  fAllocate(other.vertexCount);
  for (int i = 0; i < vertexCount && other.vertices; ++i) vertices[i] = other.vertices[i];
  indices = other.indices;
  indexCount = other.indexCount;
}

void MS_MESH_DATA::fAllocate(int n) {
  fRelease();
  // Zero or a negative count gives no array and a count of 0.
  if (n <= 0) {
    vertexCount = 0;
    return;
  }
  vertices = new MS_VERTEX[n];
  ownsVertices = true;
  for (int i = 0; i < n; ++i) vertices[i].fSetColor(0xffffffffu);
  vertexCount = n;
}

void MS_MESH_DATA::fCloseStrip() {
  // Needs at least two vertices; with fewer it does nothing.
  if (vertices && vertexCount > 1) vertices[vertexCount - 1] = vertices[0];
}

void MS_MESH_DATA::fRelease() {
  // Arrays handed in from outside belong to their giver and are only forgotten.
  if (ownsVertices) delete[] vertices;
  // vertexCount and the indices are not reset here.
  ownsVertices = false;
  vertices = nullptr;
}

}  // namespace MRV
