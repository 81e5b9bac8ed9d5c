/* The floor for a rename run: a bare loop of renameat2(RENAME_NOREPLACE)
 * calls in one folder, f00000.dat -> g00000.dat and so on, nothing else.
 * Numbers get five digits, or as many as COUNT - 1 has.
 *   rename_loop FOLDER COUNT [--listed-checked]
 * --listed-checked adds what every safe run must do on top: the folder is
 * read and its names sorted before the first move, and each file's name is
 * asked for its inode just before that file moves (one statx). No plan, no
 * journal, no output: the distance from this floor to velkaro-cli is what
 * those cost. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int by_name(const void* a, const void* b) {
  return strcmp(*(char* const*)a, *(char* const*)b);
}

/* The folder's names, sorted; *count gets how many. */
static char** read_names(const char* folder, int* count) {
  DIR* dir = opendir(folder);
  if (!dir) return NULL;
  int size = 0, capacity = 1024;
  char** names = malloc(sizeof(char*) * capacity);
  struct dirent* e;
  while ((e = readdir(dir))) {
    if (e->d_name[0] == '.') continue;
    if (size == capacity) names = realloc(names, sizeof(char*) * (capacity *= 2));
    names[size++] = strdup(e->d_name);
  }
  closedir(dir);
  qsort(names, size, sizeof(char*), by_name);
  *count = size;
  return names;
}

int main(int argc, char** argv) {
  const int checked = argc == 4 && strcmp(argv[3], "--listed-checked") == 0;
  if (argc != 3 && !checked) {
    fprintf(stderr, "usage: rename_loop FOLDER COUNT [--listed-checked]\n");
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
  char** listed = NULL;
  if (checked) {
    int found = 0;
    listed = read_names(argv[1], &found);
    if (!listed || found != count) {
      fprintf(stderr, "%s: expected %d names\n", argv[1], count);
      return 1;
    }
  }
  char from[32], to[32];
  for (int i = 0; i < count; ++i) {
    snprintf(from, sizeof from, "f%0*d.dat", digits, i);
    snprintf(to, sizeof to, "g%0*d.dat", digits, i);
    if (checked) {
      struct statx st;
      if (strcmp(listed[i], from) != 0 ||
          statx(dir, from, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_MTIME | STATX_BTIME, &st) != 0) {
        ++failed;
        continue;
      }
    }
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) != 0) ++failed;
  }
  close(dir);
  return failed ? 1 : 0;
}
