/* Loads AFL++'s GCC instrumentation plugin under a release check that ignores only the
 * package label.
 *
 * Debian builds AFL++'s plugin against one upload of GCC and ships GCC's later uploads on
 * their own, so the plugin's own check (GCC's plugin_default_version_check, which compares
 * the whole configure line) refuses a compiler of the same release whose
 * --with-pkgversion='Debian 12.2.0-14' gained a "+deb12u1" and whose build folder got a new
 * random name. scripts/fuzz.sh copies the plugin, renames the one check it calls to
 * vimek_plugin_release_checker (the same length, in the dynamic string table only), and puts
 * this shim where afl-g++-fast looks for the plugin. The shim opens the copy and hands over;
 * the copy's check lands here, where the release, the date stamp, the phase, the revision
 * and every configure argument must still match exactly, but for the package version and
 * the random name of the folder GCC was built in, so a plugin built for any other
 * compiler, or the same one configured otherwise, is still refused.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdbool.h>
#include <stdio.h>
#include <string.h>

/* GCC's plugin interface (gcc/plugin.h): the version record handed to plugin_init. */
struct plugin_gcc_version {
    const char* basever;
    const char* datestamp;
    const char* devphase;
    const char* revision;
    const char* configuration_arguments;
};
struct plugin_name_args;
typedef int (*plugin_init_func)(struct plugin_name_args*, struct plugin_gcc_version*);

int plugin_is_GPL_compatible;

/* Whether `word` (up to its end in a configure line) is the package version, the one
 * argument that names the upload rather than the compiler. */
static bool isPackageLabel(const char* word, size_t length)
{
    static const char prefix[] = "--with-pkgversion=";
    return length >= sizeof prefix - 1 && strncmp(word, prefix, sizeof prefix - 1) == 0;
}

/* Steps to the next configure argument that is not the package label; a quoted argument
 * ends at its closing quote. Gives the argument's length, 0 at the end. */
static size_t nextArgument(const char** p)
{
    for (;;) {
        while (**p == ' ')
            ++*p;
        const char* start = *p;
        char quote = 0;
        while (**p && (quote || **p != ' ')) {
            if (**p == '\'' || **p == '"')
                quote = quote == **p ? 0 : (quote ? quote : **p);
            ++*p;
        }
        size_t length = (size_t)(*p - start);
        if (length == 0 || !isPackageLabel(start, length)) {
            *p = start;
            return length;
        }
    }
}

/* Two configure arguments are the same when they are equal but for the folder each was
 * built in, which Debian names at random below /build/ ("/build/gcc-12-bTRWOB/...",
 * "/build/reproducible-path/..."): that one path step may differ. */
static bool sameArgument(const char* a, size_t na, const char* b, size_t nb)
{
    static const char build[] = "/build/";
    const size_t n = sizeof build - 1;
    size_t i = 0, j = 0;
    while (i < na && j < nb) {
        if (na - i >= n && nb - j >= n && strncmp(a + i, build, n) == 0 && strncmp(b + j, build, n) == 0) {
            i += n;
            j += n;
            while (i < na && a[i] != '/')
                ++i;
            while (j < nb && b[j] != '/')
                ++j;
            continue;
        }
        if (a[i] != b[j])
            return false;
        ++i;
        ++j;
    }
    return i == na && j == nb;
}

static bool sameArguments(const char* a, const char* b)
{
    for (;;) {
        size_t na = nextArgument(&a);
        size_t nb = nextArgument(&b);
        if (na == 0 || nb == 0)
            return na == nb;
        if (!sameArgument(a, na, b, nb))
            return false;
        a += na;
        b += nb;
    }
}

bool vimek_plugin_release_checker(struct plugin_gcc_version* gcc, struct plugin_gcc_version* plugin)
{
    if (!gcc || !plugin)
        return false;
    return strcmp(gcc->basever, plugin->basever) == 0 && strcmp(gcc->datestamp, plugin->datestamp) == 0
        && strcmp(gcc->devphase, plugin->devphase) == 0 && strcmp(gcc->revision, plugin->revision) == 0
        && sameArguments(gcc->configuration_arguments, plugin->configuration_arguments);
}

int plugin_init(struct plugin_name_args* info, struct plugin_gcc_version* version)
{
    Dl_info self;
    char path[4096];
    if (!dladdr((void*)&plugin_init, &self) || !self.dli_fname) {
        fprintf(stderr, "afl plugin shim: cannot find its own folder\n");
        return 1;
    }
    const char* slash = strrchr(self.dli_fname, '/');
    int folder = slash ? (int)(slash - self.dli_fname) : 1;
    snprintf(path, sizeof path, "%.*s/afl-gcc-pass.checked.so", folder, slash ? self.dli_fname : ".");
    void* real = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    if (!real) {
        fprintf(stderr, "afl plugin shim: %s\n", dlerror());
        return 1;
    }
    plugin_init_func init = (plugin_init_func)dlsym(real, "plugin_init");
    if (!init) {
        fprintf(stderr, "afl plugin shim: %s has no plugin_init\n", path);
        return 1;
    }
    return init(info, version);
}
