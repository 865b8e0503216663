# Toolchain of the DOS build: the host's g++ emitting 16-bit real-mode code (-m16) for a 386,
# freestanding, linked by GNU ld through platform/dos/tiny.ld. Used by platform/dos/programs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -mregparm=3 passes the first three arguments in EAX, EDX and ECX: about 5 % less code. Every
# function of the build, runtime and start-up included, is compiled with the same convention.
set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie \
-fno-asynchronous-unwind-tables -fno-unwind-tables -fno-threadsafe-statics -fno-stack-protector \
-fcf-protection=none -mpreferred-stack-boundary=2 -mregparm=3 -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-m16 -nostdlib -static -no-pie -Wl,-m,elf_i386 -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")
