/* The floor for a rename run: a bare loop of renameat2(RENAME_NOREPLACE)
 * calls in one folder, f00000.dat -> g00000.dat and so on, nothing else.
 * Numbers get five digits, or as many as COUNT - 1 has.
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
  int digits = snprintf(NULL, 0, "%d", count > 1 ? count - 1 : 0);
  if (digits < 5) digits = 5;
  char from[32], to[32];
  for (int i = 0; i < count; ++i) {
    snprintf(from, sizeof from, "f%0*d.dat", digits, i);
    snprintf(to, sizeof to, "g%0*d.dat", digits, i);
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) != 0) ++failed;
  }
  close(dir);
  return failed ? 1 : 0;
}
