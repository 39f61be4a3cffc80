# Applies one sanitizer to every target of the tree, JUCE included, so that the framework's
# inline code and ours agree on instrumentation.
if(Q27_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(Q27_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT Q27_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Q27_SANITIZER must be address, thread or empty")
endif()
