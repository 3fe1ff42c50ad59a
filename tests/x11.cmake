# Widget tests that need real windows: a window manager places and lays out the
# popups, which the offscreen platform does not do the same way.
grd_add_qtest(tst_tourhint X11 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x11/tst_tourhint.cpp)
grd_add_qtest(tst_popupplace X11 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/x11/tst_popupplace.cpp)
