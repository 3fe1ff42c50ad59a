# Tests of the program as a citizen of Linux desktops: drawing on a screen of device
# pixel ratio 2, running in a Wayland session, and being installed from its package.

# A 2560 x 2048 screen at a scale factor of 2: 1280 x 1024 logical pixels.
grd_add_qtest(tst_hidpi X11 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/tst_hidpi.cpp)
set_tests_properties(tst_hidpi PROPERTIES
  ENVIRONMENT "QT_SCALE_FACTOR=2;GRD_XVFB_SCREEN=2560x2048x24")

add_test(NAME desktop_wayland
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/test_wayland.sh $<TARGET_FILE:grd-ktx-setup>)
set_tests_properties(desktop_wayland PROPERTIES
  ENVIRONMENT "GRD_SCREENSHOTS=${GRD_SCREENSHOTS}"
  SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 300)

# A package holds a plain build: the sanitizer build makes no manual page and
# links the sanitizers' run-times, so it is not packaged.
if(NOT GRD_SANITIZE)
  add_test(NAME desktop_package
    COMMAND ${GRD_WITH_X11} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/test_package.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(desktop_package PROPERTIES
    ENVIRONMENT "GRD_SCREENSHOTS=${GRD_SCREENSHOTS}"
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 600)
endif()

# The setup sheet printed through a CUPS scheduler of the test's own to a cups-pdf
# queue; skipped, with the reason, where CUPS or cups-pdf cannot run.
grd_add_qtest(tst_cupsprint SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/tst_cupsprint.cpp)
set_tests_properties(tst_cupsprint PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP   : ")
