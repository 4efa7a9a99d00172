<section id="comments">
<?php if ( have_comments() ) : ?>
<ol class="comment-list"><?php wp_list_comments(); ?></ol>
<?php endif; ?>
<?php comment_form(); ?>
</section>
