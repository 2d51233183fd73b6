# The six files the setup program carries, made by the build the same way
# byte for byte on every machine, then embedded into the setup library as
# block tables. payloadMaker runs under the cross build's emulator (Wine);
# the help compiler is the host's chmcmd.
set(payload_dir "${CMAKE_BINARY_DIR}/payload")
file(MAKE_DIRECTORY "${payload_dir}/sources" "${payload_dir}/help" "${payload_dir}/programs" "${CMAKE_CURRENT_BINARY_DIR}/payload")

add_executable(payloadMaker ${CMAKE_CURRENT_LIST_DIR}/entry/payloadMaker.cpp)
target_link_libraries(payloadMaker PRIVATE dbengine foundation)

# The product's two programs are stand-ins of this project. Stripped and
# without a link time stamp, so every build gives the same bytes.
foreach(program morvantaStandIn uninstallerStandIn)
  add_executable(${program} WIN32 ${CMAKE_CURRENT_LIST_DIR}/entry/${program}.cpp)
  target_link_libraries(${program} PRIVATE user32)
  target_compile_options(${program} PRIVATE -O2)
  target_link_options(${program} PRIVATE -s -Wl,--no-insert-timestamp)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${payload_dir}/programs")
endforeach()

find_program(CHMCMD chmcmd REQUIRED)
set(help_sources morvanta.hhp morvanta.hhc index.html installation.html files.html)
set(help_copies)
foreach(source ${help_sources})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/help/${source} "${payload_dir}/help/${source}" COPYONLY)
  list(APPEND help_copies "${payload_dir}/help/${source}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/license.txt "${payload_dir}/sources/license.txt" COPYONLY)
# The statements that fill the project database, one per line.
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvanta.sql "${payload_dir}/sources/morvanta.sql" COPYONLY)
add_custom_command(OUTPUT "${payload_dir}/help/morvanta.chm"
  COMMAND "${CHMCMD}" --no-html-scan morvanta.hhp > chmcmd.log
  DEPENDS ${help_copies}
  WORKING_DIRECTORY "${payload_dir}/help"
  COMMENT "Compiling the help file")

# name, size, how it is made, its input (relative to the payload folder;
# for a database its page size, with ":" and its statements file when the
# engine fills it), the block table's symbol.
set(payload_files
  "uninstaller.exe|696320|pad|programs/uninstallerStandIn.exe|uninstallerExeBlocks"
  "htmltag.mvd|49152|database|256|htmltagMvdBlocks"
  "license.txt|2999|text|sources/license.txt|licenseTxtBlocks"
  "morvanta.exe|1220608|pad|programs/morvantaStandIn.exe|morvantaExeBlocks"
  "morvanta.chm|27194|chm|help/morvanta.chm|morvantaChmBlocks"
  "morvanta.mvq|268288|database|1024:sources/morvanta.sql|morvantaMvqBlocks")
set(payload_outputs)
set(block_sources)
foreach(entry ${payload_files})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 size)
  list(GET fields 2 how)
  list(GET fields 3 input)
  list(GET fields 4 symbol)
  set(depends "${payload_dir}/${input}")
  set(arguments ${input})
  if(how STREQUAL "database")
    string(REPLACE ":" ";" arguments "${input}")
    set(depends)
    list(LENGTH arguments parts)
    if(parts GREATER 1)
      list(GET arguments 1 statements)
      set(depends "${payload_dir}/${statements}")
    endif()
  elseif(how STREQUAL "pad")
    string(REGEX REPLACE "^programs/(.*)\\.exe$" "\\1" program "${input}")
    set(depends ${program})
  endif()
  add_custom_command(OUTPUT "${payload_dir}/${name}"
    COMMAND payloadMaker ${how} ${arguments} ${size} ${name}
    DEPENDS payloadMaker ${depends}
    WORKING_DIRECTORY "${payload_dir}"
    COMMENT "Making the payload file ${name}")
  # Relative paths only: the emulated tool reads no host path.
  file(RELATIVE_PATH block_source "${payload_dir}" "${CMAKE_CURRENT_BINARY_DIR}/payload/${symbol}.cpp")
  add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/payload/${symbol}.cpp"
    COMMAND payloadMaker embed ${name} ${size} ${symbol} "${block_source}"
    DEPENDS payloadMaker "${payload_dir}/${name}"
    WORKING_DIRECTORY "${payload_dir}"
    COMMENT "Embedding ${name}")
  list(APPEND payload_outputs "${payload_dir}/${name}")
  list(APPEND block_sources "${CMAKE_CURRENT_BINARY_DIR}/payload/${symbol}.cpp")
endforeach()

target_sources(setup PRIVATE ${block_sources})
# The tests compare the embedded bytes with these files.
add_custom_target(payload_files DEPENDS ${payload_outputs})
add_dependencies(setup payload_files)
