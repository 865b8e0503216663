# Toolchain of the DOS build (platform/dos/programs): the host's g++, made to emit 16-bit
# real-mode code for a 386 by the flags that platform/dos/programs/CMakeLists.txt sets, and
# GNU ld with the linker script platform/dos/tiny.ld. Nothing of the host's libraries is used.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
# No start-up files or libraries exist for the target: the compiler checks only compile.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
