/* Tiny model for DOS: code, data, .bss, heap and stack in one segment, linked at offset 0 of
   the load segment (the first byte after the PSP). tools/mzexe turns the one PT_LOAD segment
   into the MZ load image: its file bytes are the image, its memory size the end of memory.

   Set with --defsym:
     PC_STACK_BYTES   size of the stack at the top of memory
     PC_MEMORY_BYTES  where memory ends when the heap is to fill the segment (0: right after the
                      stack, no heap beyond what alignment leaves) */

OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

PROVIDE(PC_STACK_BYTES = 0x1000);
PROVIDE(PC_MEMORY_BYTES = 0);

PHDRS
{
  image PT_LOAD FLAGS(7);
}

SECTIONS
{
  . = 0;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  } :image
  .rodata : { *(.rodata .rodata.*) } :image
  .data : { *(.data .data.*) } :image
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  } :image
  __image_end = .;

  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  } :image

  /* The heap lies between .bss and the stack; the stack grows down from the end of memory. */
  __heap_start = ALIGN(16);
  __stack_top = MAX(PC_MEMORY_BYTES, ALIGN(__heap_start + PC_STACK_BYTES, 16));
  __heap_end = __stack_top - PC_STACK_BYTES;
  .memory __heap_start (NOLOAD) : { . += __stack_top - __heap_start; } :image

  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gnu.hash .hash .dynsym .dynstr)
    *(.interp) *(.dynamic) *(.got .got.plt .plt .rel.*)
  }
}

/* Offsets are 16-bit and the compiled code forms addresses in 32 bits: nothing may reach past
   the segment, and the end of memory must leave SP a whole paragraph below 64 KiB. */
ASSERT(__stack_top <= 0xFFF0, "tiny model: code, data, heap and stack exceed the 64 KiB segment")
ASSERT(PC_MEMORY_BYTES == 0 || __heap_end >= __heap_start, "tiny model: no room for the heap")
