#include "engine/render/MS_MESH_DATA.h"

#include <cmath>

namespace MRV {

MS_MESH_DATA::MS_MESH_DATA(const MS_MESH_DATA& other)
    : vertices(other.vertices), vertexCount(other.vertexCount), indices(other.indices), indexCount(other.indexCount) {}

MS_MESH_DATA& MS_MESH_DATA::operator=(const MS_MESH_DATA& other) {
  if (this == &other) return *this;
  fRelease();
  vertices = other.vertices;
  vertexCount = other.vertexCount;
  indices = other.indices;
  indexCount = other.indexCount;
  return *this;
}

MS_MESH_DATA::~MS_MESH_DATA() { fRelease(); }

void MS_MESH_DATA::fSetVertices(MS_VERTEX* vertexArray, int count) {
  if (vertexArray != vertices) fRelease();
  vertices = vertexArray;
  vertexCount = count;
}

void MS_MESH_DATA::fSetIndices(unsigned short* indexArray, int count) {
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
    v.x = cx + sx * (v.x - cx);
    v.y = cy + sy * (v.y - cy);
    v.z = cz + sz * (v.z - cz);
  }
}

void MS_MESH_DATA::fRotate(float ax, float ay, float az) {
  if (!vertices) return;
  if (az != 0.0f) {
    float c = std::cos(az), s = std::sin(az);
    for (int i = 0; i < vertexCount; ++i) {
      MS_VERTEX& v = vertices[i];
      float x = v.x * c - v.y * s;
      float y = v.x * s + v.y * c;
      v.x = x;
      v.y = y;
    }
  }
  if (ax != 0.0f) {
    float c = std::cos(ax), s = std::sin(ax);
    for (int i = 0; i < vertexCount; ++i) {
      MS_VERTEX& v = vertices[i];
      float z = v.z * c - v.y * s;
      float y = v.z * s + v.y * c;
      v.z = z;
      v.y = y;
    }
  }
  if (ay != 0.0f) {
    float c = std::cos(ay), s = std::sin(ay);
    for (int i = 0; i < vertexCount; ++i) {
      MS_VERTEX& v = vertices[i];
      float x = v.x * c - v.z * s;
      float z = v.x * s + v.z * c;
      v.x = x;
      v.z = z;
    }
  }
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

uint32_t MS_MESH_DATA::fGetColor() const { return vertices && vertexCount > 0 ? vertices[0].fGetColor() : 0; }

void MS_MESH_DATA::fApplyTransform(const MS_TRANSFORM3& t) {
  fTranslate(-t.pivot.x, -t.pivot.y, -t.pivot.z);
  fScale(0, 0, 0, t.scale.x, t.scale.y, t.scale.z);
  fRotate(t.rotation.x, t.rotation.y, t.rotation.z);
  fTranslate(t.position.x, t.position.y, t.position.z);
}

void MS_MESH_DATA::fCopyFrom(const MS_MESH_DATA& other) {
  if (&other == this) return;
  fAllocate(other.vertexCount);
  for (int i = 0; i < vertexCount && other.vertices; ++i) vertices[i] = other.vertices[i];
  indices = other.indices;
  indexCount = other.indexCount;
}

void MS_MESH_DATA::fAllocate(int n) {
  fRelease();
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
  if (vertices && vertexCount > 1) vertices[vertexCount - 1] = vertices[0];
}

void MS_MESH_DATA::fRelease() {
  // Arrays handed in from outside belong to their giver and are only forgotten.
  if (ownsVertices) delete[] vertices;
  ownsVertices = false;
  vertices = nullptr;
}

}  // namespace MRV
