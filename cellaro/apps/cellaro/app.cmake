# Test programs that open real windows leave Mesa's leaks to the support object.
if(TARGET cellaro_gui_tests AND TARGET plattform_gui_test_support)
  target_link_libraries(cellaro_gui_tests PRIVATE plattform_gui_test_support)
endif()
