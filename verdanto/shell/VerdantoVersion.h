#pragma once
// The suite's version, one for every program of it: major, minor, revision,
// release stage (3 final) and build number. A build may set them instead.

#ifndef VERDANTO_VERSION_MAJOR
#define VERDANTO_VERSION_MAJOR 1
#define VERDANTO_VERSION_MINOR 0
#define VERDANTO_VERSION_REVISION 0
#define VERDANTO_VERSION_STAGE 3
#define VERDANTO_BUILD_NUMBER 1
#endif
