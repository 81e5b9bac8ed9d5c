/* The floor for a rename run: a bare loop of renameat2(RENAME_NOREPLACE)
 * calls in one folder, f00000.dat -> g00000.dat and so on, nothing else.
 *   rename_loop FOLDER COUNT */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: rename_loop FOLDER COUNT\n");
    return 2;
  }
  int dir = open(argv[1], O_PATH | O_DIRECTORY);
  if (dir < 0) {
    perror(argv[1]);
    return 1;
  }
  int count = atoi(argv[2]);
  int failed = 0;
  char from[32], to[32];
  for (int i = 0; i < count; ++i) {
    snprintf(from, sizeof from, "f%05d.dat", i);
    snprintf(to, sizeof to, "g%05d.dat", i);
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) != 0) ++failed;
  }
  close(dir);
  return failed ? 1 : 0;
}
