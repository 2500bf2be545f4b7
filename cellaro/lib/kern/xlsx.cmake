# The XLSX module reads XML with the platform tokenizer and packages with the ZIP layer.
target_link_libraries(kern PUBLIC plattform_xml plattform_zip)
