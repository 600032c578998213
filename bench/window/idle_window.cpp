// The yardstick: a freeglut window of the Console's size that draws once and
// then only waits for events. With --timer it also runs an empty 8-ms timer,
// the floor of any window that redraws on such a tick.
#include <GL/freeglut.h>

#include <cstring>

namespace {

void Draw() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

void Tick(int) { glutTimerFunc(8, Tick, 0); }

}  // namespace

int main(int argc, char** argv) {
  const bool timer = argc > 1 && std::strcmp(argv[1], "--timer") == 0;
  int glutArgc = 1;
  glutInit(&glutArgc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(640, 480);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Idle");
  glutDisplayFunc(Draw);
  if (timer) glutTimerFunc(8, Tick, 0);
  glutMainLoop();
  return 0;
}
