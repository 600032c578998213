// The yardstick: a freeglut window of the Console's size that draws once and
// then only waits for events.
#include <GL/freeglut.h>

namespace {

void Draw() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(640, 480);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Idle");
  glutDisplayFunc(Draw);
  glutMainLoop();
  return 0;
}
