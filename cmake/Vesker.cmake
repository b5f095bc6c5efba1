# One static library per source folder: every .cpp of the folder (and any .qrc resource file), linked to
# the given libraries. A library with resources calls Q_INIT_RESOURCE before it uses them.
function(vesker_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(vesker_${name} STATIC ${sources})
  # When files join or leave the library, moc must look at its sources again: the build of an
  # existing folder would otherwise miss a new Q_OBJECT header.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/vesker_${name}_sources.txt)
  string(REPLACE ";" "\n" listed "${sources}")
  set(previous "")
  if(EXISTS ${listing})
    file(READ ${listing} previous)
  endif()
  if(NOT previous STREQUAL "${listed}")
    file(WRITE ${listing} "${listed}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/vesker_${name}_autogen/timestamp)
  endif()
  target_include_directories(vesker_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vesker_${name} PUBLIC ${ARG_DEPS})
endfunction()

# Tests of one folder: *_test.cpp form the unit executable, *_widget_test.cpp the widget executable,
# and everything in tests/e2e the end-to-end executable.
function(vesker_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  file(GLOB widget CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_widget_test.cpp)
  set(unit ${all})
  if(widget)
    list(REMOVE_ITEM unit ${widget})
  endif()
  if(folder STREQUAL "e2e")
    set(unit_label e2e)
  else()
    set(unit_label unit)
  endif()
  if(unit)
    add_executable(test_${folder} ${unit})
    target_link_libraries(test_${folder} PRIVATE vesker_test_core ${ARG_DEPS})
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${unit_label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(widget)
    add_executable(test_${folder}_widget ${widget})
    target_link_libraries(test_${folder}_widget PRIVATE vesker_test_gui ${ARG_DEPS})
    gtest_discover_tests(test_${folder}_widget DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS widget ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
