# Run by cpack on the staged files of the .deb, before they are packed.
# Debian keeps a game's program in /usr/games; from there as from /usr/bin the
# program's data is ../share/tombola, so nothing else moves. /usr/bin keeps a
# link to it, since /usr/games is not on every PATH (root's lacks it), and
# `tombola` must start from any shell. The strip also drops the sections
# Debian's own packaging tools drop.
set(usr "${CPACK_TEMPORARY_DIRECTORY}/usr")
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/tombola" "${usr}/games/tombola")
file(GLOB left "${usr}/bin/*")
if(left)
  message(FATAL_ERROR "deb-stage: ${usr}/bin holds more than tombola: ${left}")
endif()
file(CREATE_LINK ../games/tombola "${usr}/bin/tombola" SYMBOLIC)
execute_process(COMMAND "${CPACK_TOMBOLA_STRIP}" --remove-section=.comment --remove-section=.note
                        "${usr}/games/tombola" COMMAND_ERROR_IS_FATAL ANY)
