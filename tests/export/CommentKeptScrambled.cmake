# The mark of every HTML, PNG and JPEG export, which the export tests find in the files written, is
# not in the program files as plain text.
# Called with -DPROGRAMS="program;program..."
foreach(program IN LISTS PROGRAMS)
  file(STRINGS ${program} found REGEX "Made with Lorivane" LIMIT_COUNT 1)
  if(found)
    message(FATAL_ERROR "${program} holds the export comment as plain text: ${found}")
  endif()
endforeach()
