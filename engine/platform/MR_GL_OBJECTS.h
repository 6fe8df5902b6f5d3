#pragma once

namespace MRV {

// The kinds of OpenGL object the drawing device makes.
enum MR_GL_OBJECT_KIND : int {
  GLO_TEXTURE = 0,
  GLO_BUFFER,
  GLO_PROGRAM,
  GLO_SHADER,
  GLO_VERTEX_ARRAY,
  GLO_SAMPLER,
  GLO_FRAMEBUFFER,
  GLO_RENDERBUFFER,
  GLO_KIND_COUNT,
};

// OpenGL objects the drawing device has made and not deleted yet, by kind,
// over the whole process: the device counts every object it makes and deletes,
// so a test can see that none outlives the device that made it. (The GL
// driver's own blocks are the driver's affair; objects of ours must be none.)
void fCountGlObjectMade(int kind);
void fCountGlObjectDeleted(int kind);
int fGetLiveGlObjects(int kind);

}  // namespace MRV
