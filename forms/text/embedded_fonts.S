/* The four faces the program draws with, carried inside it so that text looks
   the same wherever it runs, whatever fonts the machine has. */
#include "forms/text/font_paths.h"

.macro mf_font name, path
    .section .rodata.mf_font_\name, "a"
    .balign 16
    .global mf_font_\name
    .global mf_font_\name\()_end
mf_font_\name:
    .incbin "\path"
mf_font_\name\()_end:
.endm

mf_font sans_regular, MF_FONT_SANS_REGULAR
mf_font sans_bold, MF_FONT_SANS_BOLD
mf_font serif_regular, MF_FONT_SERIF_REGULAR
mf_font serif_bold, MF_FONT_SERIF_BOLD

    .section .note.GNU-stack, "", @progbits
