/* A minimal plug-in for the loader's tests: it records how the host called its exports. */

static const void* dbsync_args[3];
static int dbsync_calls;
static int libexit_calls;

void DBSync(const void* application, const void* handle, const void* unused) {
    dbsync_args[0] = application;
    dbsync_args[1] = handle;
    dbsync_args[2] = unused;
    ++dbsync_calls;
}

void LibExit(void) { ++libexit_calls; }

const void* fake_dbsync_arg(int i) { return dbsync_args[i]; }
int fake_dbsync_calls(void) { return dbsync_calls; }
int fake_libexit_calls(void) { return libexit_calls; }
